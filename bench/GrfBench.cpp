// GRF archives at the size of a real game's: opening one of 100 000 entries (the
// table read, inflated and indexed) and looking up 10 000 names the way the
// readers ask for them, then reading files through one GameFiles from a game
// folder that holds only the archive. Then archives of 10 000, 100 000 and
// 1 000 000 model entries, 1 000 to a folder or all in one: the table read, the
// launcher's search, the launcher's window listing them (Qt, off screen), name
// look-ups, each with the time per entry and the memory it takes at its peak.
// MORVIC_BENCH_SMALL=1 (the smoke run) keeps to 10 000 entries.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"
#include "gamedata/writers/GrfWriter.h"
#ifdef MORVIC_BENCH_LAUNCHER
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "launcher/FileSearch.h"
#include "launcher/ListedFiles.h"
#include "launcher/qt/FileList.h"
#include "launcher/qt/Form1.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int EntryCount = 100000;
constexpr int LookupCount = 10000;
// "필드바닥" in CP949: one folder in ten is Korean, as in the game's texture tree.
const std::string KoreanCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";

std::string EntryName(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "folder%03d\\model_%06d.rsm", i / 1000, i);
  return std::string("data\\model\\") + (i % 10 == 0 ? KoreanCp949 + "\\" : "") + name;
}

// A version 0x200 archive of EntryCount small files, written once per run.
class BigArchive {
 public:
  BigArchive() {
    std::string pattern = (fs::temp_directory_path() / "morvic-grf-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    std::vector<GrfWriterEntry> entries(EntryCount);
    for (int i = 0; i < EntryCount; ++i) {
      entries[i].name = EntryName(i);
      entries[i].bytes.assign(200, 'm');
    }
    const std::vector<uint8_t> file = MakeGrf(0x200, entries).bytes;
    std::ofstream(root / "data.grf", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  }
  ~BigArchive() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  fs::path root;
};

const BigArchive& Archive() {
  static BigArchive archive;
  return archive;
}

// The names readers ask for: as stored, in another case, with slashes, and one in ten missing.
std::vector<std::string> Lookups() {
  std::vector<std::string> names;
  for (int k = 0; k < LookupCount; ++k) {
    const int i = static_cast<int>((k * 7919LL) % EntryCount);
    std::string name = EntryName(i);
    switch (k % 4) {
      case 1:
        for (char& c : name)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        break;
      case 2:
        for (char& c : name)
          if (c == '\\') c = '/';
        break;
      default:
        break;
    }
    if (k % 10 == 9) name += ".missing";
    names.push_back(name);
  }
  return names;
}

void BM_OpenArchiveOf100000Entries(benchmark::State& state) {
  const std::string path = (Archive().root / "data.grf").string();
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(path, error);
    if (!archive || archive->Entries().size() != EntryCount) state.SkipWithError("archive did not open");
    benchmark::DoNotOptimize(archive);
  }
}
BENCHMARK(BM_OpenArchiveOf100000Entries)->Unit(benchmark::kMillisecond);

void BM_Look10000NamesUp(benchmark::State& state) {
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile((Archive().root / "data.grf").string(), error);
  const std::vector<std::string> names = Lookups();
  for (auto _ : state) {
    int found = 0;
    for (const std::string& name : names) found += archive->Find(name) != nullptr;
    if (found != LookupCount - LookupCount / 10) state.SkipWithError("wrong number of names found");
  }
  state.SetItemsProcessed(state.iterations() * LookupCount);
}
BENCHMARK(BM_Look10000NamesUp)->Unit(benchmark::kMillisecond);

// The readers' way: Windows paths under the game folder, missing on disk, read from the archive.
void BM_Read1000FilesThroughGameFiles(benchmark::State& state) {
  const std::string game = Archive().root.string();
  std::vector<std::string> paths;
  for (int k = 0; k < 1000; ++k) paths.push_back(game + "\\" + EntryName((k * 7919) % EntryCount));
  GameFiles files;
  files.Read(paths[0]);  // the table is read once, kept by files
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& path : paths) bytes += files.Read(path).value_or(std::vector<uint8_t>()).size();
    if (bytes != 1000u * 200) state.SkipWithError("files not read");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Read1000FilesThroughGameFiles)->Unit(benchmark::kMillisecond);

// Archives of model entries by count and layout, each written once per run. A
// tool writes its table in name order; a patched archive has its own order.
enum Layout : int64_t { InFolders = 0, Flat = 1, InFoldersShuffled = 2 };

// In folders: 1 000 entries each, 100 folders to a group (the walk takes any number of
// sub-folders, but a game's tree is shaped so), "data\model\g00\f000\m0000000.rsm".
std::string ModelEntryName(int i, Layout layout) {
  char name[64];
  if (layout == Flat) std::snprintf(name, sizeof name, "data\\model\\m%07d.rsm", i);
  else std::snprintf(name, sizeof name, "data\\model\\g%02d\\f%03d\\m%07d.rsm", i / 100000, i / 1000 % 100, i);
  return name;
}

class ModelArchive {
 public:
  ModelArchive(int count, Layout layout) {
    std::string pattern = (fs::temp_directory_path() / "morvic-grf-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    // Tiny entries: the table is what is measured.
    std::vector<GrfWriterEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) entries[static_cast<size_t>(i)].name = ModelEntryName(i, layout);
    if (layout == InFoldersShuffled) std::shuffle(entries.begin(), entries.end(), std::mt19937(1));
    const std::vector<uint8_t> file = MakeGrf(0x200, entries).bytes;
    std::ofstream(root / "data.grf", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    fs::create_directories(root / "data");
  }
  ~ModelArchive() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  fs::path root;
};

const ModelArchive& ModelArchiveOf(const benchmark::State& state) {
  static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<ModelArchive>> archives;
  std::unique_ptr<ModelArchive>& archive = archives[{state.range(0), state.range(1)}];
  if (!archive) archive = std::make_unique<ModelArchive>(static_cast<int>(state.range(0)), Layout(state.range(1)));
  return *archive;
}

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM").
double StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, std::strlen(field), field) == 0 && line[std::strlen(field)] == ':')
      return std::atof(line.c_str() + std::strlen(field) + 1);
  return 0;
}

// What a row holds in memory at its peak beyond what the process held before it:
// freed memory is handed back first, and the kernel's peak starts again there.
class PeakMemory {
 public:
  PeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    before = StatusKilobytes("VmRSS");
  }
  void Report(benchmark::State& state) const {
    state.counters["peak_MB"] = (StatusKilobytes("VmHWM") - before) / 1024;
  }

 private:
  double before = 0;
};

// The time per entry, in seconds, beside the row's time.
void PerEntry(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  // layout 0: in folders, 1: flat, 2: in folders, the table in no order.
  benchmark->ArgNames({"entries", "layout"});
  const bool small = std::getenv("MORVIC_BENCH_SMALL") != nullptr;
  for (int64_t count : {10000, 100000, 1000000})
    if (!small || count == 10000)
      for (int64_t layout : {InFolders, Flat, InFoldersShuffled}) benchmark->Args({count, layout});
  benchmark->Unit(benchmark::kMillisecond);
}

void BM_TableRead(benchmark::State& state) {
  const std::string path = (ModelArchiveOf(state).root / "data.grf").string();
  PeakMemory peak;
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(path, error);
    if (!archive || archive->Entries().size() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("archive did not open");
  }
  peak.Report(state);
  PerEntry(state);
}
BENCHMARK(BM_TableRead)->Apply(Sizes);

#ifdef MORVIC_BENCH_LAUNCHER
// The launcher's search of the models, without a window: the table read, every
// folder listed and walked, the items made.
void BM_LauncherSearch(benchmark::State& state) {
  const std::string game = ModelArchiveOf(state).root.string() + "/";
  PeakMemory peak;
  for (auto _ : state) {
    const std::vector<std::string> items = FindGameFiles(game, {false, false, true});
    if (items.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("wrong number of items");
  }
  peak.Report(state);
  PerEntry(state);
}
BENCHMARK(BM_LauncherSearch)->Apply(Sizes);

// 10 000 look-ups in an open archive: as stored, in another case, with slashes, one in ten missing.
void BM_NameLookup(benchmark::State& state) {
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile((ModelArchiveOf(state).root / "data.grf").string(), error);
  std::vector<std::string> names;
  for (int k = 0; k < LookupCount; ++k) {
    std::string name = ModelEntryName(static_cast<int>((k * 7919LL) % state.range(0)), Layout(state.range(1)));
    if (k % 4 == 1)
      for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (k % 4 == 2)
      for (char& c : name) c = c == '\\' ? '/' : c;
    if (k % 10 == 9) name += ".missing";
    names.push_back(name);
  }
  for (auto _ : state) {
    int found = 0;
    for (const std::string& name : names) found += archive->Find(name) != nullptr;
    if (found != LookupCount - LookupCount / 10) state.SkipWithError("wrong number of names found");
  }
  state.SetItemsProcessed(state.iterations() * LookupCount);
}
BENCHMARK(BM_NameLookup)->Apply(Sizes);

void StartQt() {
  static int argc = 1;
  static char name[] = "morvic_bench_grf";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Left to the end of the process: Qt does not outlive its own static state.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// The filter's texts, typed one character at a time as a user does, then cleared:
// "g0" holds every model of the layouts in folders and none of the flat one, "m09"
// a tenth or none, "m0999" one in a thousand or so.
const char* const FilterTexts[] = {"g", "g0", "m", "m0", "m09", "m099", "m0999", ""};

// The time per filter text, in seconds, beside the row's time.
void PerText(benchmark::State& state) {
  state.counters["per_text"] = benchmark::Counter(static_cast<double>(state.iterations() * std::size(FilterTexts)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The filter of the list's files alone: each text of FilterTexts in turn over
// every model found.
void BM_ListFilter(benchmark::State& state) {
  std::vector<FoundFile> found;
  for (int i = 0; i < state.range(0); ++i) {
    std::string item = ModelEntryName(i, Layout(state.range(1)));
    for (char& c : item) c = c == '\\' ? '/' : c;
    found.push_back({std::move(item), ""});
  }
  ListedFiles listed;
  listed.Add(found);
  for (auto _ : state)
    for (const char* text : FilterTexts) listed.SetFilter(text);
  PerText(state);
  PerEntry(state);
}
BENCHMARK(BM_ListFilter)->Apply(Sizes);

// The longest time the window went without handling its events: a timer of no
// interval fires at every pass of the event loop, and the gaps between its firings
// are taken, before the list's first row (the archive's table read, indexed and
// sorted) and after it (the walk and the list filled).
class EventGaps {
 public:
  explicit EventGaps(const QListView* listIn) : list(listIn) {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    last = Clock::now();
    timer.start();
  }
  void Stop() {
    Tick();
    timer.stop();
  }
  double StartMs() const { return startGap.count() * 1e3; }
  double WalkMs() const { return walkGap.count() * 1e3; }

 private:
  using Clock = std::chrono::steady_clock;
  void Tick() {
    const Clock::time_point now = Clock::now();
    std::chrono::duration<double>& gap = list->model()->rowCount() == 0 ? startGap : walkGap;
    gap = std::max(gap, std::chrono::duration<double>(now - last));
    last = now;
  }

  const QListView* list;
  QTimer timer;
  Clock::time_point last;
  std::chrono::duration<double> startGap{0}, walkGap{0};
};

// The real launcher window off screen, from the click on "Model Files" until the
// list holds every model: the search with the window's events handled after each
// entry, and the list filled. The longest gaps between handled events beside it.
void BM_LauncherWindow(benchmark::State& state) {
  StartQt();
  const ModelArchive& archive = ModelArchiveOf(state);
  const fs::path launcher = archive.root / "launcher";
  fs::create_directories(launcher);
  std::ofstream(launcher / "Morvic.ini", std::ios::binary) << archive.root.string() << "/\r\n";
  PeakMemory peak;
  double startGap = 0, walkGap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<Form1>(QString::fromStdString(launcher.string()));
    form->show();
    QCoreApplication::processEvents();
    // The worlds' search at start listed nothing: the list is empty until the first model.
    EventGaps gaps(form->findChild<FileList*>("List1"));
    gaps.Start();
    state.ResumeTiming();
    form->findChild<QCheckBox*>("Check3")->click();
    gaps.Stop();
    startGap = std::max(startGap, gaps.StartMs());
    walkGap = std::max(walkGap, gaps.WalkMs());
    if (form->findChild<FileList*>("List1")->count() != state.range(0)) state.SkipWithError("wrong number of items");
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  peak.Report(state);
  PerEntry(state);
  state.counters["start_gap_ms"] = startGap;
  state.counters["walk_gap_ms"] = walkGap;
}
BENCHMARK(BM_LauncherWindow)->Apply(Sizes);

// The same window with every model listed: each text of FilterTexts typed into the
// filter box in turn, the list laid out and painted after each.
void BM_LauncherWindowFilter(benchmark::State& state) {
  StartQt();
  const ModelArchive& archive = ModelArchiveOf(state);
  const fs::path launcher = archive.root / "launcher";
  fs::create_directories(launcher);
  std::ofstream(launcher / "Morvic.ini", std::ios::binary) << archive.root.string() << "/\r\n";
  auto form = std::make_unique<Form1>(QString::fromStdString(launcher.string()));
  form->show();
  QCoreApplication::processEvents();
  form->findChild<QCheckBox*>("Check3")->click();
  auto* filter = form->findChild<QLineEdit*>("txtFilter");
  auto* list = form->findChild<FileList*>("List1");
  list->SelectRow(0);
  for (auto _ : state) {
    for (const char* text : FilterTexts) {
      filter->setText(text);
      list->repaint();
    }
    if (list->count() != state.range(0)) state.SkipWithError("wrong number of items");
  }
  PerText(state);
  PerEntry(state);
}
BENCHMARK(BM_LauncherWindowFilter)->Apply(Sizes);
#endif

}  // namespace
