// Text of a command-line run for whoever started it: the standard handles it was given (a file
// or a pipe), or else the console of the parent process. Started without either (the Task
// Scheduler), the text goes nowhere.
#pragma once

#include <windows.h>

#include <string>

class ConsoleOutput {
  public:
    ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    void out(const std::string& utf8) { write(output_, utf8); }
    void error(const std::string& utf8) { write(error_, utf8); }

  private:
    static void write(HANDLE handle, const std::string& utf8);

    HANDLE output_ = nullptr;
    HANDLE error_ = nullptr;
};
