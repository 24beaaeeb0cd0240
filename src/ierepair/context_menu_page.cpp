/*
 * Manages the context-menu page, where two check lists show the subkeys of the displayed store and
 * of the parking store in the current user's hive. Add and Del move the ticked entries' keys from
 * one store to the other, and Delete removes the ticked keys from both stores. Each of these
 * actions refills both lists from the registry afterwards, so the lists show what the registry
 * holds rather than what was ticked. Clicking an item reads its store again and shows the item's
 * name and its key's default value as the location. The lists hold only names, so every action
 * rebuilds full paths with Below.
 */
#include "ierepair/context_menu_page.h"

#include <string>

#include "ierepair/ie_keys.h"
#include "platform/registry.h"

namespace ierepair {

namespace {

constexpr platform::RegistryRoot HKCU = platform::RegistryRoot::HKEY_CURRENT_USER;

// Gives the subkey names of a key in the current user's hive; these bare names are all that the
// two lists hold.
platform::TextList SubKeysOf(platform::RegistryService& registry, const char* key) {
  platform::TextList names;
  platform::RegReadSubKeyNames(registry, HKCU, key, &names);
  return names;
}

// Joins a store path and an item name into the path of that item's key, e.g. HiddenStore and "Foo"
// give "...\\MenuExtBak\\Foo".
std::string Below(const char* key, const std::string& name) {
  return std::string(key) + "\\" + name;
}

}  // namespace

ContextMenuPage::ContextMenuPage(app::TForm1& form) : form_(form) {
  Declare();
  xpbContextMenuAdd.onClick = [this] { xpbContextMenuAddClick(); };
  xpbContextMenuDel.onClick = [this] { xpbContextMenuDelClick(); };
  clbContextMenuNodisplay.onClick = [this] { clbContextMenuNodisplayClick(); };
  clbContextMenuDisplay.onClick = [this] { clbContextMenuDisplayClick(); };
}

void ContextMenuPage::Declare() {
  using namespace ui::layout;
  ui::Page& page = form_.nbRight.page("snbContextMenu");
  auto text = [&page](const char* name, const char* caption) {
    return item(page.make<ui::Label>(name, caption));
  };
  page.layout = column(
      {text("lblContextMenuText",
            "You can specify which menu entries should be displayed in the Internet "
            "Explorer\r\nContext menu here"),
       row({column({text("lblContextMenuNodisplay", "Context menu entries(not displayed):"),
                    item(clbContextMenuNodisplay)}),
            column({stretch(), item(xpbContextMenuAdd), item(xpbContextMenuDel), stretch()}),
            column({text("lblContextMenuDisplay", "Context menu entries(displayed):"),
                    item(clbContextMenuDisplay)})}),
       group(
           "grpContextMenuDetails", "Details",
           {row({text("lblContextMenuName", "Name:"), item(lblContextMenuNameContent), stretch()}),
            row({text("lblContextMenuLocation", "Location:"), item(lblContextMenuLocationContent),
                 stretch()})})});
}

// The lists are read again every time the page opens, so they are never older than the last
// opening.
void ContextMenuPage::Open() {
  form_.ShowPages("snbIERepair", "snbContextMenu");
  form_.sgbIERepairActionRepair.setCaption("&Delete");
  FillLists();
}

void ContextMenuPage::FillLists() {
  platform::RegistryService& registry = form_.services.registry;
  clbContextMenuNodisplay.setItems(SubKeysOf(registry, HiddenStore));
  clbContextMenuDisplay.setItems(SubKeysOf(registry, DisplayedStore));
}

// from and to are store names relative to kInternetExplorerKey, not full paths: adding "Foo" moves
// "MenuExtBak\\Foo" to "MenuExt\\Foo".
void ContextMenuPage::MoveMarked(const ui::CheckList& list, const char* from, const char* to) {
  platform::RegistryService& registry = form_.services.registry;
  // An entry whose name the other store holds already stays where it is.
  for (const ui::CheckList::Item& entry : list.items()) {
    if (!entry.checked) continue;
    platform::RegMoveSubKey(registry, HKCU, kInternetExplorerKey, Below(from, entry.text),
                            Below(to, entry.text));
  }
  // Refilled from the registry rather than edited in place, so an entry that did not move still
  // shows in its own list.
  FillLists();
}

void ContextMenuPage::xpbContextMenuAddClick() {
  MoveMarked(clbContextMenuNodisplay, kMenuExtBakName, kMenuExtName);
}

void ContextMenuPage::xpbContextMenuDelClick() {
  MoveMarked(clbContextMenuDisplay, kMenuExtName, kMenuExtBakName);
}

void ContextMenuPage::ShowDetails(const ui::CheckList& list, const char* storeKey) {
  platform::RegistryService& registry = form_.services.registry;
  // The store is read again on each click, so the list text is matched against what the registry
  // holds now.
  platform::TextList names = SubKeysOf(registry, storeKey);
  const int selected = list.selectedIndex();
  // With no selection the labels keep their text; an index past the end clears both labels.
  if (selected < 0) return;
  if (selected >= list.count()) {
    lblContextMenuNameContent.setCaption("");
    lblContextMenuLocationContent.setCaption("");
    return;
  }
  const std::string& text = list.text(selected);
  // Stays empty when no subkey matches the text exactly, so the name is shown with a blank
  // location.
  std::string location;
  for (const std::string& name : names) {
    // Letter case counts here, unlike the registry's own lookup.
    if (name == text) {
      location =
          platform::RegReadValue(registry, platform::vkString, HKCU, Below(storeKey, name), "");
      break;
    }
  }
  lblContextMenuNameContent.setCaption(text);
  lblContextMenuLocationContent.setCaption(location);
}

void ContextMenuPage::clbContextMenuNodisplayClick() {
  ShowDetails(clbContextMenuNodisplay, HiddenStore);
}

void ContextMenuPage::clbContextMenuDisplayClick() {
  ShowDetails(clbContextMenuDisplay, DisplayedStore);
}

// Removes the ticked keys of the hidden list first, then those of the displayed list, and refills
// both lists.
void ContextMenuPage::DeleteEntries() {
  platform::RegistryService& registry = form_.services.registry;
  for (const ui::CheckList::Item& entry : clbContextMenuNodisplay.items()) {
    if (entry.checked) platform::RegRemoveKey(registry, HKCU, Below(HiddenStore, entry.text));
  }
  for (const ui::CheckList::Item& entry : clbContextMenuDisplay.items()) {
    if (entry.checked) platform::RegRemoveKey(registry, HKCU, Below(DisplayedStore, entry.text));
  }
  FillLists();
}

}  // namespace ierepair
