/*
 * Maps each numbered system option to registry edits that lift a policy restriction: writing 0 to
 * a restriction value, removing a value under one, two or three roots, removing a whole key, or
 * removing one value under the first listed identity. RunSystemFix is the one entry point; the
 * helpers share the key constants and the caller's RegistryService, so each fix is a short
 * sequence of platform registry calls. Options outside 0 to 9 change nothing.
 */
#include "sysrepair/sys_fixes.h"

#include <string>

#include "platform/registry.h"

namespace sysrepair {

namespace {

using platform::RegistryRoot;
using platform::RegistryService;

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr RegistryRoot HKU = RegistryRoot::HKEY_USERS;

constexpr char kSystemPoliciesKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr char ExplorerPoliciesKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
// The default user's policies are reached through HKEY_USERS, so this path carries the ".DEFAULT"
// branch that the other two roots do not need.
constexpr char kDefaultUserExplorerPoliciesKey[] =
    ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr char kWinlogonKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Winlogon";
constexpr char kIdentitiesKey[] = "Identities";
constexpr char kOutlookExpressBranch[] = "\\Software\\Microsoft\\Outlook Express\\5.0";

// A restriction value set to 0: not restricted.
void Unrestrict(RegistryService& registry, const char* key, const char* name) {
  // The value is written as an integer whose text is "0"; a missing value is created, so the
  // restriction is lifted even where it was never set.
  platform::RegWriteValue(registry, platform::vkInteger, HKCU, key, name, "0");
}

// Removes an Explorer restriction from the current user, the machine and the default user.
void RemoveFromEveryUser(RegistryService& registry, const char* name) {
  // Each root is handled on its own, so a value missing under one root does not stop the other
  // two.
  platform::RegRemoveValue(registry, HKCU, ExplorerPoliciesKey, name);
  platform::RegRemoveValue(registry, HKLM, ExplorerPoliciesKey, name);
  platform::RegRemoveValue(registry, HKU, kDefaultUserExplorerPoliciesKey, name);
}

// Only the first identity the registry lists has its window title put back.
void RepairOutlookExpressTitle(RegistryService& registry) {
  platform::TextList identities;
  // Only the subkey names are read; the identities' values are not touched.
  platform::RegReadSubKeyNames(registry, HKCU, kIdentitiesKey, &identities);
  // No identity means nothing to repair and no error.
  if (identities.empty()) return;
  // For an identity named "abc" the key becomes "Identities\abc\Software\Microsoft\Outlook
  // Express\5.0".
  const std::string key =
      std::string(kIdentitiesKey) + "\\" + identities.front() + kOutlookExpressBranch;
  platform::RegRemoveValue(registry, HKCU, key, "WindowTitle");
}

}  // namespace

void RunSystemFix(RegistryService& registry, int option) {
  switch (option) {
    case 0:
      Unrestrict(registry, kSystemPoliciesKey, "DisableRegistryTools");
      break;
    case 1:
      // Unlike the other options, this one removes the whole Winlogon key under the machine root,
      // with every value in it.
      platform::RegRemoveKey(registry, HKLM, kWinlogonKey);
      break;
    case 2:
      Unrestrict(registry, ExplorerPoliciesKey, "NoRun");
      break;
    case 3:
      Unrestrict(registry, ExplorerPoliciesKey, "NoLogOff");
      break;
    case 4:
      Unrestrict(registry, ExplorerPoliciesKey, "NoShutDown");
      break;
    case 5:
      // NoDrives is removed from the current user only; NoDesktop below also covers the machine.
      platform::RegRemoveValue(registry, HKCU, ExplorerPoliciesKey, "NoDrives");
      break;
    case 6:
      platform::RegRemoveValue(registry, HKCU, ExplorerPoliciesKey, "NoDesktop");
      platform::RegRemoveValue(registry, HKLM, ExplorerPoliciesKey, "NoDesktop");
      break;
    case 7:
      RepairOutlookExpressTitle(registry);
      break;
    case 8:
      RemoveFromEveryUser(registry, "NoSetFolders");
      break;
    case 9:
      RemoveFromEveryUser(registry, "NoNetHood");
      break;
    // Unknown option numbers are ignored, so a catalogue with more rows than cases runs nothing
    // for the extra ones.
    default:
      break;
  }
}

}  // namespace sysrepair
