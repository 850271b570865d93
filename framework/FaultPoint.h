// Named moments of a rewrite (new content written, old content set aside, names swapped). A test
// build of the program (QV_FAULT_POINTS) can end the process at any of them, or make the step that
// follows one fail, to show that every store is whole at each of them. The program as shipped has
// none: there a fault point is nothing.
#pragma once

#include <string>

#ifdef QV_FAULT_POINTS
// True when the test asks the step after this point to fail. `subject` names the file it concerns.
bool faultPoint(const char* name, const std::string& subject = std::string());
#else
inline bool faultPoint(const char*, const std::string& = std::string()) {
    return false;
}
#endif
