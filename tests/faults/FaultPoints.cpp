#include "tests/faults/FaultPlan.h"

#include "framework/FaultPoint.h"

#include <windows.h>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace {

FaultPlan g_plan;
unsigned long g_passed = 0;
bool g_happened = false;
HANDLE g_log = INVALID_HANDLE_VALUE;

void logLine(const std::string& line) {
    if (g_log == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    const std::string text = line + "\n";
    ::WriteFile(g_log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The file system SQLite had, and the layer over it.
sqlite3_vfs* g_lower = nullptr;
sqlite3_vfs g_layer;
sqlite3_io_methods g_methods;

struct LayerFile {
    sqlite3_file base;
    sqlite3_file* lower;
    const char* name; // SQLite keeps it for as long as the file is open
};

sqlite3_file* lower(sqlite3_file* file) {
    return reinterpret_cast<LayerFile*>(file)->lower;
}

std::string nameOf(sqlite3_file* file) {
    const char* name = reinterpret_cast<LayerFile*>(file)->name;
    return name ? name : "";
}

int failure(int ioError) {
    return g_plan.action == FaultAction::diskFull ? SQLITE_FULL : ioError;
}

int layerClose(sqlite3_file* f) {
    return lower(f)->pMethods->xClose(lower(f));
}
int layerRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return lower(f)->pMethods->xRead(lower(f), buffer, amount, offset);
}
int layerWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (faultPoint("sqlite.write", nameOf(f))) return failure(SQLITE_IOERR_WRITE);
    return lower(f)->pMethods->xWrite(lower(f), buffer, amount, offset);
}
int layerTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (faultPoint("sqlite.truncate", nameOf(f))) return failure(SQLITE_IOERR_TRUNCATE);
    return lower(f)->pMethods->xTruncate(lower(f), size);
}
int layerSync(sqlite3_file* f, int flags) {
    if (faultPoint("sqlite.sync", nameOf(f))) return failure(SQLITE_IOERR_FSYNC);
    return lower(f)->pMethods->xSync(lower(f), flags);
}
int layerFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return lower(f)->pMethods->xFileSize(lower(f), size);
}
int layerLock(sqlite3_file* f, int level) {
    return lower(f)->pMethods->xLock(lower(f), level);
}
int layerUnlock(sqlite3_file* f, int level) {
    return lower(f)->pMethods->xUnlock(lower(f), level);
}
int layerCheckReservedLock(sqlite3_file* f, int* out) {
    return lower(f)->pMethods->xCheckReservedLock(lower(f), out);
}
int layerFileControl(sqlite3_file* f, int op, void* argument) {
    return lower(f)->pMethods->xFileControl(lower(f), op, argument);
}
int layerSectorSize(sqlite3_file* f) {
    return lower(f)->pMethods->xSectorSize(lower(f));
}
int layerDeviceCharacteristics(sqlite3_file* f) {
    return lower(f)->pMethods->xDeviceCharacteristics(lower(f));
}
int layerShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return lower(f)->pMethods->xShmMap(lower(f), region, size, extend, out);
}
int layerShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return lower(f)->pMethods->xShmLock(lower(f), offset, n, flags);
}
void layerShmBarrier(sqlite3_file* f) {
    lower(f)->pMethods->xShmBarrier(lower(f));
}
int layerShmUnmap(sqlite3_file* f, int deleteFlag) {
    return lower(f)->pMethods->xShmUnmap(lower(f), deleteFlag);
}
int layerFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return lower(f)->pMethods->xFetch(lower(f), offset, amount, out);
}
int layerUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
    return lower(f)->pMethods->xUnfetch(lower(f), offset, pointer);
}

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    LayerFile* layered = reinterpret_cast<LayerFile*>(file);
    layered->lower = reinterpret_cast<sqlite3_file*>(layered + 1);
    layered->name = name;
    const int result = g_lower->xOpen(g_lower, name, layered->lower, flags, outFlags);
    layered->base.pMethods = layered->lower->pMethods ? &g_methods : nullptr;
    return result;
}

// The rest of the file system's calls go straight down.
int layerDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_lower->xDelete(g_lower, name, syncDir);
}
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_lower->xAccess(g_lower, name, flags, out);
}
int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_lower->xFullPathname(g_lower, name, size, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name) {
    return g_lower->xDlOpen(g_lower, name);
}
void layerDlError(sqlite3_vfs*, int size, char* out) {
    g_lower->xDlError(g_lower, size, out);
}
void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_lower->xDlSym(g_lower, handle, symbol);
}
void layerDlClose(sqlite3_vfs*, void* handle) {
    g_lower->xDlClose(g_lower, handle);
}
int layerRandomness(sqlite3_vfs*, int size, char* out) {
    return g_lower->xRandomness(g_lower, size, out);
}
int layerSleep(sqlite3_vfs*, int microseconds) {
    return g_lower->xSleep(g_lower, microseconds);
}
int layerCurrentTime(sqlite3_vfs*, double* out) {
    return g_lower->xCurrentTime(g_lower, out);
}
int layerGetLastError(sqlite3_vfs*, int size, char* out) {
    return g_lower->xGetLastError(g_lower, size, out);
}
int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_lower->xCurrentTimeInt64(g_lower, out);
}

// A plan and a log given to a test copy of the program in its environment: QV_FAULT_PLAN
// ("end:120") and QV_FAULT_LOG (a file that gets every counted point's name, a line each).
struct PlanFromEnvironment {
    PlanFromEnvironment() {
        const char* plan = std::getenv("QV_FAULT_PLAN");
        const char* log = std::getenv("QV_FAULT_LOG");
        if (log && *log)
            g_log = ::CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (!plan || !*plan) return;
        FaultPlan parsed;
        if (!parseFaultPlan(plan, parsed)) return;
        installSqliteFaultLayer();
        setFaultPlan(parsed);
    }
} g_planFromEnvironment;

} // namespace

bool faultPoint(const char* name, const std::string& subject) {
    if (g_plan.action == FaultAction::none) return false;
    if (std::strncmp(name, g_plan.only.c_str(), g_plan.only.size()) != 0) return false;
    ++g_passed;
    logLine(std::string(name) + " " + subject);
    const bool now = g_passed == g_plan.at;
    if (now) g_happened = true;
    if (now && g_plan.action == FaultAction::endProcess) {
        logLine("ended");
        ::TerminateProcess(::GetCurrentProcess(), kEndedAtFaultPoint);
    }
    if (g_plan.action == FaultAction::endProcess) return false;
    return now || (g_plan.persistent && g_passed > g_plan.at);
}

void setFaultPlan(const FaultPlan& plan) {
    g_plan = plan;
    g_passed = 0;
    g_happened = false;
}

unsigned long faultPointsPassed() {
    return g_passed;
}

bool faultHappened() {
    return g_happened;
}

void installSqliteFaultLayer() {
    if (g_lower) return;
    g_lower = sqlite3_vfs_find(nullptr);
    g_layer = *g_lower;
    g_layer.iVersion = 3;
    g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_lower->szOsFile;
    g_layer.zName = "qv-faults";
    g_layer.pNext = nullptr;
    g_layer.xOpen = layerOpen;
    g_layer.xDelete = layerDelete;
    g_layer.xAccess = layerAccess;
    g_layer.xFullPathname = layerFullPathname;
    g_layer.xDlOpen = layerDlOpen;
    g_layer.xDlError = layerDlError;
    g_layer.xDlSym = layerDlSym;
    g_layer.xDlClose = layerDlClose;
    g_layer.xRandomness = layerRandomness;
    g_layer.xSleep = layerSleep;
    g_layer.xCurrentTime = layerCurrentTime;
    g_layer.xGetLastError = layerGetLastError;
    g_layer.xCurrentTimeInt64 = layerCurrentTimeInt64;
    g_layer.xSetSystemCall = nullptr;
    g_layer.xGetSystemCall = nullptr;
    g_layer.xNextSystemCall = nullptr;
    g_methods = sqlite3_io_methods{3,
                                   layerClose,
                                   layerRead,
                                   layerWrite,
                                   layerTruncate,
                                   layerSync,
                                   layerFileSize,
                                   layerLock,
                                   layerUnlock,
                                   layerCheckReservedLock,
                                   layerFileControl,
                                   layerSectorSize,
                                   layerDeviceCharacteristics,
                                   layerShmMap,
                                   layerShmLock,
                                   layerShmBarrier,
                                   layerShmUnmap,
                                   layerFetch,
                                   layerUnfetch};
    sqlite3_vfs_register(&g_layer, 1);
}

bool parseFaultPlan(const std::string& text, FaultPlan& plan) {
    plan = FaultPlan();
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string action = text.substr(0, colon);
    if (action == "end")
        plan.action = FaultAction::endProcess;
    else if (action == "fail")
        plan.action = FaultAction::failStep;
    else if (action == "full")
        plan.action = FaultAction::diskFull;
    else
        return false;
    char* end = nullptr;
    plan.at = std::strtoul(text.c_str() + colon + 1, &end, 10);
    std::string rest(end);
    while (!rest.empty() && rest[0] == ':') {
        const std::size_t next = rest.find(':', 1);
        const std::string part = rest.substr(1, next == std::string::npos ? std::string::npos : next - 1);
        if (part == "persistent")
            plan.persistent = true;
        else if (part.compare(0, 5, "only=") == 0)
            plan.only = part.substr(5);
        else
            return false;
        rest = next == std::string::npos ? std::string() : rest.substr(next);
    }
    return plan.at > 0 && rest.empty();
}
