#pragma once

// A table of INI files and operations on them with the results that the Windows profile
// functions give (measured with wine's GetPrivateProfileIntA, GetPrivateProfileStringA and
// WritePrivateProfileStringA). The native tests hold CConfig to these results; the Windows
// build also runs every case through the system's functions and compares.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct IniOp {
    enum class Kind { ReadInt, ReadString, Write };
    Kind kind = Kind::ReadInt;
    std::string section;
    std::string key;
    std::string text;           // ReadString: the default; Write: the value
    int number = 0;             // ReadInt: the default
    std::size_t bufferSize = 0; // ReadString: the buffer's size
    int expectedInt = 0;        // ReadInt
    std::string expectedString; // ReadString
    bool expectedStored = true; // Write: CConfig's result
};

IniOp ReadIntOp(std::string section, std::string key, int defaultValue, int expected);
IniOp ReadStringOp(std::string section, std::string key, std::string defaultValue,
                   std::string expected, std::size_t bufferSize = 32767);
IniOp WriteOp(std::string section, std::string key, std::string value, bool stored = true);

struct IniCase {
    IniCase(std::string name, std::optional<std::string> file, std::vector<IniOp> ops,
            std::optional<std::string> fileAfter = std::nullopt, bool systemWritesSameBytes = false,
            std::string differsFromSystem = {})
        : name(std::move(name)), file(std::move(file)), ops(std::move(ops)),
          fileAfter(std::move(fileAfter)), systemWritesSameBytes(systemWritesSameBytes),
          differsFromSystem(std::move(differsFromSystem)) {}

    std::string name;                     // a test name: letters and digits only
    std::optional<std::string> file;      // the file's bytes; none: there is no file
    std::vector<IniOp> ops;               // run in order on the same file
    std::optional<std::string> fileAfter; // our file's bytes after the operations
    bool systemWritesSameBytes = false;   // the system's file after the writes equals fileAfter
    std::string differsFromSystem;        // why the system gives other results, if it does
};

const std::vector<IniCase>& IniCases();
