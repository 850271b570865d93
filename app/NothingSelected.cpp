/*
 * Reports whether any option flagged kCountsAsSelection is on; the list of those options is built
 * once, on the first call.
 */
#include "app/NothingSelected.h"

#include "options/OptionTable.h"

bool anythingSelected(const GateValues& values) {
    static const std::vector<std::string> counted = optionNamesWith(kCountsAsSelection);
    for (const std::string& name : counted)
        if (values.isOn(name)) return true;
    return false;
}
