#include <benchmark/benchmark.h>

#include "app/save_box.h"
#include "dialog/dialog.h"
#include "dialog/graphics_startup.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

// Opens the "Save bitmap" box as the save command builds it (background saved,
// title band, label, field and buttons drawn) and closes it again: the screen
// copy out and back, blocks taken and freed.
void BM_SaveBitmapBoxOpenClose(benchmark::State& state) {
  testing_support::ScriptedHost host;
  testing_support::RunOnMachine(host, [&] {
    InitGraphics(VGA, VGAHi);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) PutPixel(x, y, (x * 7 + y * 3) & 15);
    for (auto _ : state) {
      if (!OpenSaveBox(Dlg)) state.SkipWithError("no room for the field");
      CloseDialog(Dlg);
    }
  });
}
BENCHMARK(BM_SaveBitmapBoxOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
