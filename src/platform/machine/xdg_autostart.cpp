#include "platform/machine/xdg_autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/machine/file_replacement.h"
#include "platform/machine/host_files.h"
#include "platform/machine/machine_setup.h"
#include "platform/unicode.h"

namespace platform {

namespace {

constexpr char kMachineKey[] = "X-Sparvane-Machine=";

// A value of type string: a backslash and the line breaks and tabs it can stand for escaped.
std::optional<std::string> StringValue(std::string_view text) {
  if (Utf16ToUtf8(Utf8ToUtf16(text)) != text) return std::nullopt;  // not UTF-8
  std::string value;
  for (char c : text) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        value += c;
    }
  }
  return value;
}

// One argument of an Exec key before the string escaping: in double quotes when it holds a
// reserved character, with the four characters that stay special inside quotes escaped; a
// percent sign is doubled, or it would be read as a field code.
std::string QuotedArgument(std::string_view argument) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const bool quoted = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
  std::string out = quoted ? "\"" : "";
  for (char c : argument) {
    if (c == '%') {
      out += "%%";
      continue;
    }
    if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
  }
  if (quoted) out += '"';
  return out;
}

// FNV-1a: a name that stays the same for the same machine on every start.
std::string MachineHash(std::string_view prefix) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : prefix) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string AbsoluteFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  if (error) canonical = std::filesystem::absolute(path, error);
  std::string folder = canonical.string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::optional<std::string> ExecValue(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& argument : argv) {
    if (!line.empty()) line += ' ';
    line += QuotedArgument(argument);
  }
  return StringValue(line);
}

XdgAutostart::XdgAutostart(std::string folder, std::string executable, const std::string& prefix,
                           bool embedded)
    : folder_(std::move(folder)),
      executable_(std::move(executable)),
      prefix_(AbsoluteFolder(prefix)),
      embedded_(embedded),
      entryPath_(folder_ + "/sparvane-" + MachineHash(prefix_) + ".desktop") {}

std::optional<std::string> XdgAutostart::MachineLine() const {
  std::optional<std::string> machine = StringValue(prefix_);
  if (!machine) return std::nullopt;
  return kMachineKey + *machine;
}

std::optional<std::string> XdgAutostart::EntryText() const {
  // The embedded machine is the one the program takes when WINEPREFIX is not set, so it is
  // unset for it: a WINEPREFIX the session sets for Wine must not move the program elsewhere.
  std::vector<std::string> command{"env"};
  if (embedded_) {
    command.insert(command.end(), {"-u", "WINEPREFIX"});
  } else {
    command.push_back("WINEPREFIX=" + prefix_);
  }
  command.push_back(executable_);
  std::optional<std::string> exec = ExecValue(command);
  std::optional<std::string> tryExec = StringValue(executable_);
  std::optional<std::string> machine = MachineLine();
  if (executable_.empty() || !exec || !tryExec || !machine) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Sparvane Utilities 2006\n"
         "Exec=" +
         *exec + "\nTryExec=" + *tryExec + "\nTerminal=false\n" + *machine + "\n";
}

XdgAutostart::Occupant XdgAutostart::WhoHoldsTheName() const {
  struct stat info {};
  if (::lstat(entryPath_.c_str(), &info) != 0) {
    return errno == ENOENT ? Occupant::None : Occupant::Foreign;
  }
  // We only ever write regular files of our own.
  if (!S_ISREG(info.st_mode) || info.st_uid != ::getuid()) return Occupant::Foreign;
  const FileContent content = ReadUnixFile(entryPath_);
  std::optional<std::string> machine = MachineLine();
  if (content.status != ReadStatus::Ok || !machine) return Occupant::Foreign;
  const std::string line = "\n" + *machine + "\n";
  return ("\n" + content.bytes).find(line) != std::string::npos ? Occupant::Ours
                                                                : Occupant::Foreign;
}

bool XdgAutostart::Register() {
  std::optional<std::string> text = EntryText();
  if (folder_.empty() || !text) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || WhoHoldsTheName() == Occupant::Foreign) return false;
  return ReplaceUnixFile(entryPath_, *text).done();
}

bool XdgAutostart::Unregister() {
  if (folder_.empty() || WhoHoldsTheName() != Occupant::Ours) return true;
  return ::unlink(entryPath_.c_str()) == 0 || errno == ENOENT;
}

std::string AutostartFolderFromEnvironment() {
  // A relative XDG_CONFIG_HOME is invalid and passed over, as the base directory rules say.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/autostart";
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config/autostart";
}

}  // namespace platform
