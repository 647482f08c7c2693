#include "support/x_server.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

using namespace std::chrono_literals;

bool HaveXTools() { return HaveTool("Xvfb") && HaveTool("xdotool") && HaveTool("import"); }

XServer::XServer(int width, int height) {
  // The server picks a free display number itself and writes it to stdout once
  // it accepts clients, so tests running side by side never share a server.
  // -noreset: a server that resets when its last client leaves turns away the
  // next one to connect during the reset.
  server_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{
      "Xvfb", "-displayfd", "1", "-noreset", "-screen", "0",
      std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"});
  std::string out;
  WaitFor(
      [&] {
        out = server_->StandardOutput();
        return out.find('\n') != std::string::npos || server_->Finished();
      },
      30s);
  if (out.empty() || !std::isdigit(static_cast<unsigned char>(out[0])) || server_->Finished())
    return;
  display_ = std::atoi(out.c_str());
  ok_ = true;
}

XServer::~XServer() {
  if (server_) {
    server_->Kill(15);
    server_->Wait(5s);
  }
}

ProcessResult XServer::Xdo(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, {env()});
}

std::string XServer::FindWindow(const std::string& name) const {
  ProcessResult r = Xdo({"search", "--onlyvisible", "--name", name});
  if (r.exit_code != 0) return "";
  std::istringstream in(r.out);
  std::string id;
  in >> id;
  return id;
}

bool XServer::Geometry(const std::string& window, int& x, int& y, int& w, int& h) const {
  ProcessResult r = Xdo({"getwindowgeometry", "--shell", window});
  if (r.exit_code != 0) return false;
  std::istringstream in(r.out);
  std::string line;
  int found = 0;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string k = line.substr(0, eq);
    int v = std::atoi(line.c_str() + eq + 1);
    if (k == "X") x = v, ++found;
    if (k == "Y") y = v, ++found;
    if (k == "WIDTH") w = v, ++found;
    if (k == "HEIGHT") h = v, ++found;
  }
  return found == 4;
}

bool XServer::Screenshot(RgbImage& image, const std::string& save_png) const {
  ProcessResult r = RunProcess({"import", "-window", "root", "-depth", "8", "ppm:-"}, {env()});
  if (r.exit_code != 0 || !ParsePpm(r.out, image)) return false;
  if (!save_png.empty()) RunProcess({"import", "-window", "root", save_png}, {env()});
  return true;
}

}  // namespace testing_support
