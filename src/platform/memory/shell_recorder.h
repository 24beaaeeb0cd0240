#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"

namespace platform {

// Remembers what the program asked the shell to open, and answers with a chosen result: the one
// given for that file in `results`, else `result`.
class ShellRecorder : public Shell {
 public:
  struct Request {
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand = 0;
  };

  int ShellExecuteA(std::string_view verb, std::string_view file, std::string_view parameters,
                    std::string_view directory, int showCommand) override {
    requests.push_back({std::string(verb), std::string(file), std::string(parameters),
                        std::string(directory), showCommand});
    auto chosen = results.find(std::string(file));
    return chosen != results.end() ? chosen->second : result;
  }

  std::string LastError() const override { return error; }

  std::vector<Request> requests;
  int result = 42;
  std::map<std::string, int> results;
  std::string error = "The shell could not open it.";
};

}  // namespace platform
