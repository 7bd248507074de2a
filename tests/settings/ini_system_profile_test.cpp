// Runs the INI case table through the system's profile functions as well as through CConfig and
// holds them to the same results. Windows only: under wine these are wine's own functions.
#ifdef _WIN32

#include "ini_cases.h"
#include "platform/system_profile.h"
#include "settings/config.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace settings {

namespace {

class IniSystemProfileTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniSystemProfileTest, AgreesWithTheSystem) {
    const IniCase& iniCase = GetParam();
    if (!iniCase.differsFromSystem.empty()) {
        GTEST_SKIP() << "differs on purpose: " << iniCase.differsFromSystem;
    }
    TempFolder folder;
    const std::string ours = folder.File("ours.ini");
    const std::string system = folder.File("system.ini");
    if (iniCase.file) {
        WriteBytes(ours, *iniCase.file);
        WriteBytes(system, *iniCase.file);
    }
    const CConfig config(ours);
    for (std::size_t i = 0; i < iniCase.ops.size(); ++i) {
        const IniOp& op = iniCase.ops[i];
        SCOPED_TRACE("operation " + std::to_string(i) + " on [" + op.section + "] " + op.key);
        switch (op.kind) {
        case IniOp::Kind::ReadInt: {
            const int expected = op.expectedInt;
            EXPECT_EQ(platform::SystemProfileInt(system, op.section, op.key, op.number), expected);
            EXPECT_EQ(config.ReadInt(op.section, op.key, op.number), expected);
            break;
        }
        case IniOp::Kind::ReadString: {
            const std::string& expected = op.expectedString;
            EXPECT_EQ(
                platform::SystemProfileString(system, op.section, op.key, op.text, op.bufferSize),
                expected);
            EXPECT_EQ(config.ReadString(op.section, op.key, op.text, op.bufferSize), expected);
            break;
        }
        case IniOp::Kind::Write:
            // The system reports success even where it stores nothing; the reads that follow
            // tell what it did.
            platform::SystemProfileWrite(system, op.section, op.key, op.text);
            EXPECT_EQ(config.WriteString(op.section, op.key, op.text), op.expectedStored);
            break;
        }
    }
    if (iniCase.systemWritesSameBytes) {
        EXPECT_EQ(ReadBytes(system), ReadBytes(ours));
    }
}

INSTANTIATE_TEST_SUITE_P(Ini, IniSystemProfileTest, ::testing::ValuesIn(IniCases()),
                         [](const ::testing::TestParamInfo<IniCase>& info) {
                             return info.param.name;
                         });

} // namespace

} // namespace settings

#endif
