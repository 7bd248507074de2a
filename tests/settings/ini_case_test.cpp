#include "ini_cases.h"
#include "settings/config.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace settings {

namespace {

class IniCaseTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniCaseTest, GivesTheProfileFunctionsResults) {
    const IniCase& iniCase = GetParam();
    TempFolder folder;
    const std::string path = folder.File("case.ini");
    if (iniCase.file) {
        WriteBytes(path, *iniCase.file);
    }
    const CConfig config(path);
    for (std::size_t i = 0; i < iniCase.ops.size(); ++i) {
        const IniOp& op = iniCase.ops[i];
        SCOPED_TRACE("operation " + std::to_string(i) + " on [" + op.section + "] " + op.key);
        switch (op.kind) {
        case IniOp::Kind::ReadInt:
            EXPECT_EQ(config.ReadInt(op.section, op.key, op.number), op.expectedInt);
            break;
        case IniOp::Kind::ReadString:
            EXPECT_EQ(config.ReadString(op.section, op.key, op.text, op.bufferSize),
                      op.expectedString);
            break;
        case IniOp::Kind::Write:
            EXPECT_EQ(config.WriteString(op.section, op.key, op.text), op.expectedStored);
            break;
        }
    }
    if (iniCase.fileAfter) {
        EXPECT_EQ(ReadBytes(path), *iniCase.fileAfter);
    }
    // A write leaves nothing but the INI file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              std::filesystem::exists(path) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniCaseTest, ::testing::ValuesIn(IniCases()),
                         [](const ::testing::TestParamInfo<IniCase>& info) {
                             return info.param.name;
                         });

} // namespace

} // namespace settings
