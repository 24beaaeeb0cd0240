/*
 * Lists the add-on toolbar buttons found under the Extensions key of the local machine hive in two
 * check lists, by their "Default Visible" value, and moves or deletes the marked ones. Each action
 * reads the entries from the registry again and matches list items to entries by label, so every
 * entry sharing a label is changed together. Open shows the page and fills the lists. Add and
 * Delete rewrite the value and refill, a click on a list shows the selected entry's label and Exec
 * value, and DeleteButtons removes the marked entries' keys and reopens the page.
 */
#include "ierepair/toolbar_page.h"

#include <string>
#include <vector>

#include "ierepair/ie_keys.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace ierepair {

namespace {

constexpr platform::RegistryRoot HKLM = platform::RegistryRoot::HKEY_LOCAL_MACHINE;

// One add-on toolbar button: its key under Extensions, known on the page by its label.
struct ToolbarButtonEntry {
  std::string key;
  std::string ButtonText;
};

// An entry's full key path: the Extensions key, a backslash, then the entry's subkey name.
std::string EntryPath(const std::string& entry) {
  return std::string(kExtensionsKey) + "\\" + entry;
}

// Reads one string value from the entry's key.
std::string ReadEntry(platform::RegistryService& registry, const std::string& entry,
                      const char* name) {
  return platform::RegReadValue(registry, platform::vkString, HKLM, EntryPath(entry), name);
}

// Every button entry with its label, in the registry's order; one without a label is not the
// page's business and is left out.
std::vector<ToolbarButtonEntry> ToolbarButtonEntries(platform::RegistryService& registry) {
  platform::TextList keys;
  platform::RegReadSubKeyNames(registry, HKLM, kExtensionsKey, &keys);
  std::vector<ToolbarButtonEntry> entries;
  for (std::string& key : keys) {
    std::string label = ReadEntry(registry, key, "ButtonText");
    // The key can be moved out because the list of names is not read again.
    if (!label.empty()) entries.push_back({std::move(key), std::move(label)});
  }
  return entries;
}

// True when any checked item carries this label; items that are not checked are ignored.
bool IsMarked(const ui::CheckList& list, const std::string& text) {
  for (const ui::CheckList::Item& item : list.items()) {
    if (item.checked && item.text == text) return true;
  }
  return false;
}

}  // namespace

// The layout is declared before the click handlers are attached.
ToolbarPage::ToolbarPage(app::TForm1& form) : form_(form) {
  Declare();
  xpbToolbarAdd.onClick = [this] { xpbToolbarAddClick(); };
  xpbToolbarDel.onClick = [this] { xpbToolbarDelClick(); };
  clbToobarNoDisplay.onClick = [this] { clbToobarNoDisplayClick(); };
  clbToolbarDisplay.onClick = [this] { clbToolbarDisplayClick(); };
}

void ToolbarPage::Declare() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbToolbar");
  auto text = [&page](const char* name, const char* caption) {
    return item(page.make<ui::Label>(name, caption));
  };
  page.layout =
      column({text("lblToolbarText",
                   "Specify which buttom should be shown in the Internet Explorer toolbar here"),
              row({column({text("lblToobarNoDisplay", "Toolbar entries(not displayed):"),
                           item(clbToobarNoDisplay)}),
                   column({stretch(), item(xpbToolbarAdd), item(xpbToolbarDel), stretch()}),
                   column({text("lblToolbarDisplay", "Toolbar entries(displayed):"),
                           item(clbToolbarDisplay)})}),
              group("grpToolbarDetails", "Details",
                    {row({text("lblToolbarName", "Name:"), item(lblToolbarNameContent), stretch()}),
                     row({text("lblToolbarLocation", "Location:"), item(lblToolbarLocationContent),
                          stretch()})})});
}

void ToolbarPage::Open() {
  form_.ShowPages("snbIERepair", "snbToolbar");
  form_.sgbIERepairActionRepair.setCaption("&Delete");
  FillLists();
}

void ToolbarPage::FillLists() {
  // Both lists are emptied first, so a refill never adds labels twice.
  clbToobarNoDisplay.clear();
  clbToolbarDisplay.clear();
  platform::RegistryService& registry = form_.services.registry;
  for (const ToolbarButtonEntry& entry : ToolbarButtonEntries(registry)) {
    std::string visible = ReadEntry(registry, entry.key, "Default Visible");
    // The match ignores case; a missing, empty or other value puts the button in the not displayed
    // list.
    if (platform::ToLowerAscii(visible) == "yes") {
      clbToolbarDisplay.addItem(entry.ButtonText);
    } else {
      clbToobarNoDisplay.addItem(entry.ButtonText);
    }
  }
}

// Writes the given value to every entry whose label matches a checked item of the list; the
// entries are read once, before the loop.
void ToolbarPage::SetVisibility(const ui::CheckList& list, const char* visible) {
  platform::RegistryService& registry = form_.services.registry;
  const std::vector<ToolbarButtonEntry> entries = ToolbarButtonEntries(registry);
  for (const ui::CheckList::Item& item : list.items()) {
    if (!item.checked) continue;
    for (const ToolbarButtonEntry& entry : entries) {
      if (entry.ButtonText == item.text) {
        platform::RegWriteValue(registry, platform::vkString, HKLM, EntryPath(entry.key),
                                "Default Visible", visible);
      }
    }
  }
  // The refill shows the written values and leaves no item checked, since both lists are rebuilt.
  FillLists();
}

void ToolbarPage::xpbToolbarAddClick() {
  SetVisibility(clbToobarNoDisplay, "Yes");
}

void ToolbarPage::xpbToolbarDelClick() {
  SetVisibility(clbToolbarDisplay, "No");
}

void ToolbarPage::ShowDetails(const ui::CheckList& list) {
  platform::RegistryService& registry = form_.services.registry;
  const std::vector<ToolbarButtonEntry> entries = ToolbarButtonEntries(registry);
  const int selected = list.selectedIndex();
  // With no selection the captions keep what they showed before.
  if (selected < 0) return;
  // An index past the list's end empties both captions.
  if (selected >= list.count()) {
    lblToolbarNameContent.setCaption("");
    lblToolbarLocationContent.setCaption("");
    return;
  }
  const std::string& text = list.text(selected);
  std::string location;
  // The first entry with this label supplies the Exec value; with none, the location stays empty.
  for (const ToolbarButtonEntry& entry : entries) {
    if (entry.ButtonText == text) {
      location = ReadEntry(registry, entry.key, "Exec");
      break;
    }
  }
  lblToolbarNameContent.setCaption(text);
  lblToolbarLocationContent.setCaption(location);
}

void ToolbarPage::clbToobarNoDisplayClick() {
  ShowDetails(clbToobarNoDisplay);
}

void ToolbarPage::clbToolbarDisplayClick() {
  ShowDetails(clbToolbarDisplay);
}

// Removes the key of every entry whose label is checked in either list.
void ToolbarPage::DeleteButtons() {
  platform::RegistryService& registry = form_.services.registry;
  for (const ToolbarButtonEntry& entry : ToolbarButtonEntries(registry)) {
    // Deleting a key twice does nothing the second time.
    if (IsMarked(clbToobarNoDisplay, entry.ButtonText)) {
      platform::RegRemoveKey(registry, HKLM, EntryPath(entry.key));
    }
    if (IsMarked(clbToolbarDisplay, entry.ButtonText)) {
      platform::RegRemoveKey(registry, HKLM, EntryPath(entry.key));
    }
  }
  // Open refills both lists from what is left in the registry.
  Open();
}

}  // namespace ierepair
