#include "magick_setup.h"

#include <magick/MagickCore.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace picture_tool {

namespace {

// Read rights for the eight decoders only; no delegate, no indirect file
// names (@list), no reading or writing of any other path by the library.
const char kPolicy[] = R"(<policymap>
  <policy domain="delegate" rights="none" pattern="*"/>
  <policy domain="coder" rights="none" pattern="*"/>
  <policy domain="coder" rights="read" pattern="{PNG,JPEG,GIF,BMP,TIFF,WEBP,PNM,PCX}"/>
  <policy domain="filter" rights="none" pattern="*"/>
  <policy domain="path" rights="none" pattern="@*"/>
</policymap>)";

// The library's fatal errors (a time limit, say) end the program here: one
// line, exit 2, as every refusal.
void Fatal(const ExceptionType, const char* reason, const char* description) {
  std::fprintf(stderr, "talvex-picture: the image library stopped: %s%s%s\n",
               reason != nullptr ? reason : "", description != nullptr ? ": " : "",
               description != nullptr ? description : "");
  std::fflush(stderr);
  _exit(2);
}

// Warnings and errors are read from each call's exception, never printed.
void Quiet(const ExceptionType, const char*, const char*) {}

}  // namespace

void StartMagick() {
  static std::once_flag once;
  std::call_once(once, [] {
    MagickCoreGenesis("talvex-picture", MagickFalse);
    SetFatalErrorHandler(Fatal);
    SetErrorHandler(Quiet);
    SetWarningHandler(Quiet);
    ExceptionInfo* exception = AcquireExceptionInfo();
    if (SetMagickSecurityPolicy(kPolicy, exception) == MagickFalse)
      Fatal(PolicyError, "its security policy could not be set", nullptr);
    DestroyExceptionInfo(exception);
    SetMagickResourceLimit(MemoryResource, kMagickMemory);
    SetMagickResourceLimit(MapResource, kMagickMemory);
    SetMagickResourceLimit(AreaResource, kMagickMemory / 8);
    SetMagickResourceLimit(DiskResource, 0);
    SetMagickResourceLimit(WidthResource, 1u << 20);
    SetMagickResourceLimit(HeightResource, 1u << 20);
    SetMagickResourceLimit(ListLengthResource, 1000);
    SetMagickResourceLimit(TimeResource, 60);
  });
}

}  // namespace picture_tool
