// talvex-picture against files made to attack it and photos as phones make
// them: only the eight formats are decoded, each by its own decoder after a
// signature check; no image reads another file, starts a program or leaves a
// temporary file; huge inputs and images are refused with one line, big
// photos convert within a bounded memory; greys stay grey.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

#ifdef TALVEX_PICTURE_BINARY
const char kTool[] = TALVEX_PICTURE_BINARY;

// Programs the image library would start for SVG, Graphviz, raw camera
// files, PostScript and the rest: each fake leaves a mark when it runs.
const char* const kDelegates[] = {"inkscape", "rsvg-convert", "dot",      "ufraw-batch",
                                  "dcraw",    "gs",           "gsx",      "ffmpeg",
                                  "curl",     "wget",         "potrace",  "libreoffice",
                                  "html2ps",  "mpeg2decode",  "xdg-open", "display"};

// A folder with `in` to convert, fake delegates first on PATH and a TMPDIR of its own.
struct Sandbox {
  TempDir dir;
  Sandbox() {
    std::filesystem::create_directory(dir.File("bin"));
    std::filesystem::create_directory(dir.File("tmp"));
    for (const char* name : kDelegates) {
      const std::string fake = dir.File("bin/") + name;
      std::ofstream(fake) << "#!/bin/sh\ntouch '" << dir.File("ran-") << name << "'\nexit 0\n";
      std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    }
  }
  // Runs `script` in the folder with bash (talvex-picture as $T, the folder as $D).
  ProcessResult Run(const std::string& script) const {
    const std::string path = dir.File("bin") + ":" + std::getenv("PATH");
    return RunProcess(
        {"bash", "-c", "cd \"$0\" && T=\"$1\" D=\"$0\" && " + script, dir.path(), kTool},
        {"PATH=" + path, "TMPDIR=" + dir.File("tmp"), "MAGICK_TEMPORARY_PATH=" + dir.File("tmp")});
  }
  // Returns the marks of the fakes that ran and whatever was left in tmp/.
  std::vector<std::string> Traces() const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("ran-", 0) == 0) found.push_back(e.path());
    for (const auto& e : std::filesystem::directory_iterator(dir.File("tmp")))
      found.push_back(e.path());
    return found;
  }
};

// Returns the number of lines of `text`.
long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
#endif

#ifdef TALVEX_PICTURE_BINARY
// Files made to read another file, start a program or hang the decoder.
struct Case {
  const char* what;
  const char* make;     // writes `in`; $D is the folder
  const char* refusal;  // what the one line says
};
const Case kAttacks[] = {
    {"an SVG named .png that shows a private image",
     "convert -size 64x48 xc:red private.png; printf '<svg xmlns=\"http://www.w3.org/2000/svg\" "
     "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"640\" height=\"480\"><image "
     "xlink:href=\"%s/private.png\" width=\"640\" height=\"480\"/></svg>' \"$D\" > in",
     "is an SVG drawing, not one of the image formats talvex-picture reads"},
    {"an SVG that reads standard input",
     "printf '<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/"
     "xlink\"><image xlink:href=\"-\" width=\"9\" height=\"9\"/></svg>' > in",
     "is an SVG drawing"},
    {"an SVG of 600 nested groups",
     "{ echo '<svg xmlns=\"http://www.w3.org/2000/svg\">'; for i in $(seq 600); do printf "
     "'<g>'; done; for i in $(seq 600); do printf '</g>'; done; echo '</svg>'; } > in",
     "is an SVG drawing"},
    {"an XML file that hides an SVG past its first line",
     "{ echo '<?xml version=\"1.0\"?>'; echo '<!-- a drawing -->'; echo '<svg/>'; } > in",
     "is an SVG drawing"},
    {"a Graphviz graph", "echo 'digraph G { a -> b }' > in", "is a Graphviz graph"},
    {"a WordPerfect graphic's header and no data",
     "printf '\\377WPC\\020\\0\\0\\0\\001\\026\\001\\0\\0\\0\\0\\0' > in",
     "is a WordPerfect graphic"},
    {"PostScript", "printf '%%!PS\\nshowpage\\n' > in", "is a PostScript document"},
    {"a raw camera file (Canon's CRW)", "printf 'II\\032\\0\\0\\0HEAPCCDR\\0\\0\\0\\0' > in",
     "is not one of the image formats talvex-picture reads"},
    {"an MVG drawing that reads a file",
     "printf 'viewbox 0 0 64 48\\nimage over 0,0 64,48 \"%s/private.png\"\\n' \"$D\" > in",
     "is a vector drawing"},
    {"text that names a file", "printf 'text:/etc/passwd' > in", "is not one of the image formats"},
};
#endif

TEST(PictureSafety, NoImageReadsAFileOrStartsAProgram) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick not installed";
  for (const Case& c : kAttacks) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    ASSERT_EQ(box.Run(c.make).exit_code, 0);
    const ProcessResult run = box.Run("timeout 20 \"$T\" in -o out.pcx");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(box.dir.File("out.pcx")));
    EXPECT_EQ(box.Traces(), std::vector<std::string>{});
  }
  // A TIFF named as a raw camera file is read as the TIFF it is, by the TIFF decoder.
  Sandbox box;
  ASSERT_EQ(box.Run("convert -size 64x48 xc:'#aa0000' TIFF:photo.nef").exit_code, 0);
  const ProcessResult raw = box.Run("\"$T\" photo.nef -o out.pcx");
  EXPECT_EQ(raw.exit_code, 0) << raw.err;
  EXPECT_EQ(box.Traces(), std::vector<std::string>{});
#endif
}

TEST(PictureSafety, OpensNoFileButTheInputAndItsOutput) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTool("convert") || !HaveTool("strace")) GTEST_SKIP() << "ImageMagick or strace missing";
  // The system's own files the program and its libraries may open.
  const char* const kSystem[] = {
      "/lib/",          "/usr/lib/", "/lib64/", "/usr/share/", "/etc/ld.so",  "/etc/ImageMagick-6/",
      "/etc/localtime", "/sys/",     "/proc/",  "/dev/null",   "/dev/urandom"};
  Sandbox box;
  ASSERT_EQ(box.Run("convert -size 64x48 xc:red private.png; convert rose: photo.jpg; "
                    "printf '<svg><image href=\"private.png\"/></svg>' > drawing.png")
                .exit_code,
            0);
  for (const char* input : {"photo.jpg", "private.png", "drawing.png"}) {
    SCOPED_TRACE(input);
    const ProcessResult run = box.Run(
        std::string(
            "strace -f -qq -s 4096 -o trace -e trace=open,openat,creat,execve -e status=successful "
            "\"$T\" ") +
        input + " -o out.pcx; grep -o '\"[^\"]*\"' trace | tr -d '\"' | sort -u");
    size_t at = 0;
    for (std::string line; at < run.out.size(); at += line.size() + 1) {
      line = run.out.substr(at, run.out.find('\n', at) - at);
      if (line == kTool || line.empty() || line == "out.pcx" || line == input ||
          line.rfind("./.out.pcx.", 0) == 0 || line.rfind("-", 0) == 0)
        continue;
      const bool system = std::any_of(std::begin(kSystem), std::end(kSystem),
                                      [&](const char* p) { return line.rfind(p, 0) == 0; });
      EXPECT_TRUE(system) << "opened " << line;
    }
    const ProcessResult exec = box.Run("grep -c execve trace");
    EXPECT_EQ(exec.out, "1\n") << "a program was started";
  }
#endif
}

}  // namespace
