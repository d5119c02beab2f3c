// Converts every release-14 part of the corpus as cv5import does (import with
// the face, loop and skin adapters, then the STEP file) and, where OCCT is at
// hand, times OCCT reading and transferring the file written. Per part: the
// conversion time and its rate per MB of part file, OCCT's time, their ratio,
// the share of edge, surface and curve fits, and the peak memory the
// conversion added against the file's size (mem x; imp x before the STEP
// file is written). Totals follow for the 20 largest
// parts and for the largest one.
//
// Each part is converted in a child process of its own, so that its peak
// memory is its own. Usage: conversion_bench [PART ...] (default: the corpus).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/base/ox_os_output.h"
#include "host/step/step_model_writer.h"
#include "tests/support/corpus_documents.h"
#include "translator/cv5_import_entry.h"
#include "translator/c5_fit_times.h"

#ifdef CV5_BENCH_OCCT
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#endif

namespace fs = std::filesystem;
using oxTranslatorCATIA5::C5K_FitKind;

namespace {

// What the child reports of one part.
struct Measure {
  int converted = 0;  // 1 when a model was written
  double importSeconds = 0, writeSeconds = 0;
  double edgeFits = 0, surfaceFits = 0, curveFits = 0;
  double peakBytes = 0;    // the most the conversion held above where it began
  double importPeakBytes = 0;  // the same before the STEP file was written
  double occtSeconds = -1;  // -1: no OCCT
  int occtRoots = 0;
};

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return 1024.0 * std::strtod(line.c_str() + n + 1, nullptr);
  }
  return 0;
}

Measure measure(const fs::path& part, const std::string& stepPath) {
  Measure m;
  // The peak starts again from what the child holds now.
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const double before = statusBytes("VmRSS");
  oxTranslatorCATIA5::resetFitTimes();
  auto start = std::chrono::steady_clock::now();
  ox::Reference<oxModelDefn::model> model = importCatiaV5File(oxOS::Filename(part.string()));
  m.importSeconds = seconds(start);
  m.importPeakBytes = std::max(0.0, statusBytes("VmHWM") - before);
  if (model) {
    start = std::chrono::steady_clock::now();
    std::ofstream out(stepPath, std::ios::binary | std::ios::trunc);
    cv5step::StepHeader header;
    header.fileName = fs::path(stepPath).filename().string();
    cv5step::writeModelAsStep(*model, out, header);
    out.close();
    m.writeSeconds = seconds(start);
    m.converted = out ? 1 : 0;
  }
  const oxTranslatorCATIA5::C5K_FitTimes& fits = oxTranslatorCATIA5::getFitTimes();
  m.edgeFits = fits.of(C5K_FitKind::edge);
  m.surfaceFits = fits.of(C5K_FitKind::surface);
  m.curveFits = fits.of(C5K_FitKind::curve);
  model.reset();
  m.peakBytes = std::max(0.0, statusBytes("VmHWM") - before);
#ifdef CV5_BENCH_OCCT
  if (m.converted) {
    start = std::chrono::steady_clock::now();
    STEPControl_Reader reader;
    if (reader.ReadFile(stepPath.c_str()) == IFSelect_RetDone) m.occtRoots = reader.TransferRoots();
    m.occtSeconds = seconds(start);
  }
#endif
  return m;
}

// measure in a child process; converted 0 when the child failed.
Measure measureApart(const fs::path& part, const std::string& stepPath) {
  Measure m;
  int channel[2];
  if (pipe(channel) != 0) return m;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    Measure found = measure(part, stepPath);
    ssize_t written = write(channel[1], &found, sizeof found);
    _exit(written == static_cast<ssize_t>(sizeof found) ? 0 : 1);
  }
  close(channel[1]);
  if (child > 0) {
    Measure found;
    if (read(channel[0], &found, sizeof found) == static_cast<ssize_t>(sizeof found)) m = found;
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) m = Measure();
  }
  close(channel[0]);
  return m;
}

struct Row {
  std::string name;
  double bytes;
  Measure m;
  double conversion() const { return m.importSeconds + m.writeSeconds; }
};

constexpr double kMB = 1024.0 * 1024.0;

void printTotals(const char* title, const std::vector<const Row*>& rows) {
  double bytes = 0, conversion = 0, occt = 0, edges = 0, surfaces = 0, curves = 0, worstMemory = 0, peaks = 0;
  std::string worstPart;
  bool withOcct = true;
  for (const Row* r : rows) {
    bytes += r->bytes;
    conversion += r->conversion();
    edges += r->m.edgeFits;
    surfaces += r->m.surfaceFits;
    curves += r->m.curveFits;
    peaks += r->m.peakBytes;
    if (r->m.peakBytes / r->bytes > worstMemory) {
      worstMemory = r->m.peakBytes / r->bytes;
      worstPart = r->name;
    }
    if (r->m.occtSeconds < 0) withOcct = false;
    occt += r->m.occtSeconds;
  }
  std::printf("\n%s: %zu parts, %.2f MB\n", title, rows.size(), bytes / kMB);
  std::printf("  conversion %.3f s (%.3f s/MB): edge fits %.3f s, surface fits %.3f s, curve fits %.3f s, rest %.3f s\n",
              conversion, conversion / (bytes / kMB), edges, surfaces, curves, conversion - edges - surfaces - curves);
  if (withOcct)
    std::printf("  OCCT read and transfer %.3f s; conversion / OCCT %.3f (goal < 1)\n", occt, conversion / occt);
  std::printf("  peak memory at most %.2f x the file size (%s; goal < 10), %.2f x over all of them\n", worstMemory,
              worstPart.c_str(), peaks / bytes);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> parts;
  for (int i = 1; i < argc; ++i) parts.emplace_back(argv[i]);
  if (parts.empty()) parts = cv5test::corpusDocuments("r14", {".catpart"});
  if (parts.empty()) {
    std::printf("no corpus of CATIA V5 parts at %s/r14\n", CV5_CORPUS_DIR);
    return 0;
  }
  oxOS::AppOutput::getInstance()->getStream().setSink([](int, const std::string&) {});
  const std::string stepPath = (fs::temp_directory_path() / ("cv5_conversion_bench_" + std::to_string(getpid()) + ".step")).string();
#ifndef CV5_BENCH_OCCT
  std::printf("built without OCCT: no reading times\n");
#endif
  std::printf("%-44s %8s %8s %8s %8s %6s %7s %7s %7s %6s %6s %s\n", "part", "MB", "conv s", "s/MB", "OCCT s",
              "ratio", "edge s", "surf s", "rest s", "mem x", "imp x", "");
  std::vector<Row> rows;
  for (const fs::path& part : parts) {
    Row row{part.filename().string(), static_cast<double>(fs::file_size(part)), measureApart(part, stepPath)};
    const Measure& m = row.m;
    const double conversion = row.conversion();
    const double rest = conversion - m.edgeFits - m.surfaceFits - m.curveFits;
    char ratio[16] = "-", occt[16] = "-";
    if (m.occtSeconds >= 0) {
      std::snprintf(occt, sizeof occt, "%.3f", m.occtSeconds);
      std::snprintf(ratio, sizeof ratio, "%.2f", conversion / m.occtSeconds);
    }
    std::printf("%-44.44s %8.3f %8.3f %8.3f %8s %6s %7.3f %7.3f %7.3f %6.2f %6.2f %s\n", row.name.c_str(),
                row.bytes / kMB, conversion, conversion / (row.bytes / kMB), occt, ratio, m.edgeFits, m.surfaceFits, rest,
                m.peakBytes / row.bytes, m.importPeakBytes / row.bytes, m.converted ? "" : "not converted");
    rows.push_back(row);
  }
  std::remove(stepPath.c_str());

  std::vector<const Row*> all;
  for (const Row& r : rows) all.push_back(&r);
  std::sort(all.begin(), all.end(), [](const Row* a, const Row* b) { return a->bytes > b->bytes; });
  printTotals("all parts", all);
  std::vector<const Row*> largest(all.begin(), all.begin() + std::min<size_t>(20, all.size()));
  printTotals("the 20 largest parts", largest);
  printTotals(("the largest part, " + all.front()->name).c_str(), {all.front()});
  std::printf("  its conversion %.3f s (goal < 1 s)\n", all.front()->conversion());
  return 0;
}
