// Gate values read from the option set itself.
#pragma once

#include "engine/run/TaskTable.h"
#include "options/OptionTable.h"

#include <cassert>

class OptionSetGates : public GateValues {
  public:
    explicit OptionSetGates(const OptionSet& options) : options_(options) {}

    bool isOn(const std::string& optionName) const override {
        const OptionRef* option = findOption(optionName);
        assert(option && "every gate names an option of the table");
        return option && ::isOn(options_, *option);
    }

  private:
    const OptionSet& options_;
};
