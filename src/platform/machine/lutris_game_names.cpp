/*
 * Reads game names from Lutris' SQLite library by configuration name. A failure to open the
 * database or prepare the query gives an empty map, and an error part way through keeps the rows
 * already read.
 */
#include "platform/machine/lutris_game_names.h"

#include <sqlite3.h>

#include <memory>

namespace platform {

namespace {

struct CloseDatabase {
  void operator()(sqlite3* database) const { ::sqlite3_close(database); }
};
struct FinishStatement {
  void operator()(sqlite3_stmt* statement) const { ::sqlite3_finalize(statement); }
};

std::string Column(sqlite3_stmt* statement, int column) {
  const unsigned char* text = ::sqlite3_column_text(statement, column);
  // A NULL column gives an empty string.
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

std::map<std::string, std::string> LutrisGameNames(const std::string& database) {
  std::map<std::string, std::string> names;
  sqlite3* opened = nullptr;
  const int status = ::sqlite3_open_v2(database.c_str(), &opened,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  // sqlite3_open_v2 can hand back a connection even when it fails, and that connection must still
  // be closed, so it is wrapped before the status is checked.
  std::unique_ptr<sqlite3, CloseDatabase> connection(opened);
  if (status != SQLITE_OK) return names;
  // Lutris may be writing it: wait a moment, not more.
  ::sqlite3_busy_timeout(connection.get(), 100);
  sqlite3_stmt* prepared = nullptr;
  if (::sqlite3_prepare_v2(connection.get(),
                           "SELECT configpath, name FROM games WHERE configpath IS NOT NULL", -1,
                           &prepared, nullptr) != SQLITE_OK) {
    return names;
  }
  std::unique_ptr<sqlite3_stmt, FinishStatement> statement(prepared);
  // Stepping stops at the first result that is not a row, busy or error included.
  while (::sqlite3_step(statement.get()) == SQLITE_ROW) {
    std::string name = Column(statement.get(), 1);
    // emplace keeps the first name when a configpath appears twice; an empty name is skipped, so
    // the prefix stays unnamed.
    if (!name.empty()) names.emplace(Column(statement.get(), 0), std::move(name));
  }
  return names;
}

}  // namespace platform
