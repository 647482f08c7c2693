/*
 * Takes talvex's own `--record FILE` off the front of the command line, before the program sees
 * it.
 */
#include "host/saves/record_option.h"

namespace host {

std::string TakeRecordOption(std::vector<std::string>* args, std::string* file) {
  if (args->empty() || (*args)[0] != "--record") return "";
  if (args->size() < 2 || (*args)[1].empty()) return "--record needs a file";
  *file = (*args)[1];
  args->erase(args->begin(), args->begin() + 2);
  return "";
}

}  // namespace host
