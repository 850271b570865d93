// Any bytes as the update server's answer: the report never reads outside it, names a version only
// when an answer with a status line offered one, and keeps the upgrade note to a field of the answer.
#include "help/UpdateStatus.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const UpdateReport report = reportOnAnswer(answer, "Name", "http://site.test", Version{7, 7});
    const bool hasHeaderEnd = answer.find("\r\n\r\n") != std::string::npos;
    if (report.replacesStatus) {
        check(hasHeaderEnd);
        check(answer.compare(0, 5, "HTTP/") == 0);
        check(report.text.find("The latest version of Name is ") != std::string::npos);
    }
    if (report.hasUpgradeNote) {
        check(report.replacesStatus);
        check(report.upgradeNote.find('\n') == std::string::npos &&
              report.upgradeNote.find(';') == std::string::npos);
        check(answer.find(report.upgradeNote) != std::string::npos);
    }
    if (!hasHeaderEnd) check(report.text.rfind("Failed\r\n", 0) == 0);
    return 0;
}
