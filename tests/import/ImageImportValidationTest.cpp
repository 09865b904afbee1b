/*
 * Checks the validation that runs on an import input before the import, and the path comparison it
 * is concerned with for files kept in place. ValidateImageImport takes the input and the archive's
 * path and answers a message number, the field to focus and, for files that could not be found
 * later, an argument for the text. The table test starts every case from the same valid input and
 * changes only what the case is about. The last two tests look at the argument and at
 * FolderLiesBelow on its own.
 */
#include <QDir>
#include <functional>

#include "ImageImportFixture.h"
#include "ImportValidation.h"
#include "StringIds.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

using ImageImportValidation = ImageImportFixture;

TEST_F(ImageImportValidation, EveryCheckAnswersItsMessageAndFocus) {
    // Medium 1 is a real folder holding sub/a.jpg; medium 2 has a row whose folder is gone; medium 9 has
    // none.
    WriteFile(m_mediumFolder + QStringLiteral("/sub/a.jpg"), "x");
    // This sibling's path begins with the whole path of medium 1, yet it lies outside that medium.
    // It holds its own a.jpg, so the refusal below comes from the folder's place and not from a
    // missing file.
    QDir().mkpath(m_mediumFolder + QStringLiteral("2"));
    WriteFile(m_mediumFolder + QStringLiteral("2/a.jpg"), "x");
    AddMedium(1, m_mediumFolder);
    // The row exists but its folder is never created, which must give the same message as medium
    // 9, which has no row at all.
    AddMedium(2, m_mediumFolder + QStringLiteral("/gone"));
    const QString sub = m_mediumFolder + QStringLiteral("/sub");
    // Message 0 together with kNone means the input passes. The number cases mark the range from
    // both sides: 1000000000 is accepted, 1000000001 and 0 are refused, and "12abc" passes in
    // spite of its letters. Blanks around a date or time do no harm, as " 1.2.20 " shows, so "
    // 31.02.2020 " fails for the day that does not exist.
    const struct {
        const char* what;
        // A std::function rather than a plain function pointer, because the cases with folders
        // capture local paths and the fixture.
        std::function<void(CImageImportInput&)> change;
        int message;
        EImportFocus focus;
    } cases[] = {
        {"valid", [](CImageImportInput&) {}, 0, EImportFocus::kNone},
        {"nothing checked", [](CImageImportInput& in) { in.files[0].checked = false; },
         Str::MsgImportNothingChecked, EImportFocus::kNone},
        {"empty list", [](CImageImportInput& in) { in.files.clear(); }, Str::MsgImportNothingChecked,
         EImportFocus::kNone},
        {"no medium chosen", [](CImageImportInput& in) { in.medium = -1; }, Str::MsgImportNoMedium,
         EImportFocus::kMedium},
        {"medium row missing", [](CImageImportInput& in) { in.medium = 9; }, Str::MsgImportMediumUnreachable,
         EImportFocus::kMedium},
        {"medium folder gone", [](CImageImportInput& in) { in.medium = 2; }, Str::MsgImportMediumUnreachable,
         EImportFocus::kMedium},
        {"number 0", [](CImageImportInput& in) { in.nextNumber = QStringLiteral("0"); },
         Str::MsgImportNumberRange, EImportFocus::kNextNumber},
        {"number -1", [](CImageImportInput& in) { in.nextNumber = QStringLiteral("-1"); },
         Str::MsgImportNumberRange, EImportFocus::kNextNumber},
        {"number too high", [](CImageImportInput& in) { in.nextNumber = QStringLiteral("1000000001"); },
         Str::MsgImportNumberRange, EImportFocus::kNextNumber},
        {"number blanks", [](CImageImportInput& in) { in.nextNumber = QStringLiteral("   "); },
         Str::MsgImportNumberRange, EImportFocus::kNextNumber},
        {"number empty", [](CImageImportInput& in) { in.nextNumber.clear(); }, Str::MsgImportNumberRange,
         EImportFocus::kNextNumber},
        {"number highest", [](CImageImportInput& in) { in.nextNumber = QStringLiteral("1000000000"); }, 0,
         EImportFocus::kNone},
        {"number with trailing letters",
         [](CImageImportInput& in) { in.nextNumber = QStringLiteral("12abc"); }, 0, EImportFocus::kNone},
        {"in place below the medium",
         [&](CImageImportInput& in) {
             in.medium = 1;
             in.fileOperation = CImageImportInput::kKeepInPlace;
             in.folder = sub;
         },
         0, EImportFocus::kNone},
        {"in place in a folder that only shares the prefix",
         [&](CImageImportInput& in) {
             in.medium = 1;
             in.fileOperation = CImageImportInput::kKeepInPlace;
             in.folder = m_mediumFolder + QStringLiteral("2");
         },
         Str::MsgImportFilesNotFindable, EImportFocus::kNone},
        {"in place, last checked file missing",
         [&](CImageImportInput& in) {
             in.medium = 1;
             in.fileOperation = CImageImportInput::kKeepInPlace;
             in.folder = sub;
             // The first file, a.jpg, exists in this folder, so the case fails only if the check
             // goes on to the last checked file.
             in.files.push_back({QStringLiteral("gone.jpg"), true, 0});
         },
         Str::MsgImportFilesNotFindable, EImportFocus::kNone},
        {"copy to a medium from anywhere", [](CImageImportInput& in) { in.medium = 1; }, 0,
         EImportFocus::kNone},
        {"bad date", [](CImageImportInput& in) { in.dateText = QStringLiteral(" 31.02.2020 "); },
         Str::MsgImportDateExpected, EImportFocus::kDateText},
        {"short date", [](CImageImportInput& in) { in.dateText = QStringLiteral(" 1.2.20 "); }, 0,
         EImportFocus::kNone},
        {"bad time", [](CImageImportInput& in) { in.timeText = QStringLiteral("25:00"); },
         Str::MsgTimeExpected, EImportFocus::kTimeText},
        {"time with seconds", [](CImageImportInput& in) { in.timeText = QStringLiteral(" 10:19:54 "); }, 0,
         EImportFocus::kNone},
        {"first failing check wins",
         [](CImageImportInput& in) {
             // Medium and date are both wrong here. The medium's message is expected, which fixes
             // the order of these two checks.
             in.medium = 9;
             in.dateText = QStringLiteral("x");
         },
         Str::MsgImportMediumUnreachable, EImportFocus::kMedium},
    };
    for (const auto& c : cases) {
        // A fresh input for each case, so no change leaks into the next. The one file is needed by
        // the case that unchecks files[0].
        CImageImportInput input = Input({QStringLiteral("a.jpg")});
        input.numbering = CImageImportInput::kRunningNumber;
        input.nextNumber = QStringLiteral("7");
        // Runs after the defaults above, so a case can replace the valid number 7.
        c.change(input);
        const CImportCheck check = ValidateImageImport(input, m_db);
        EXPECT_EQ(check.message, c.message) << c.what;
        EXPECT_EQ(check.focus, c.focus) << c.what;
    }
}

TEST_F(ImageImportValidation, UnfindableFilesNameTheFoldersMountPoint) {
    // The medium's folder is not the one the files lie in, so keeping them in place must be
    // refused.
    AddMedium(1, m_mediumFolder);
    CImageImportInput input = Input({QStringLiteral("a.jpg")});
    input.medium = 1;
    input.fileOperation = CImageImportInput::kKeepInPlace;
    const CImportCheck check = ValidateImageImport(input, m_db);
    // An assertion that ends the test, since the argument checked below belongs to this message.
    ASSERT_EQ(check.message, Str::MsgImportFilesNotFindable);
    // The mount point depends on the machine, so only its being a prefix of the folder is checked.
    // Every string starts with the empty one, hence the second expectation.
    EXPECT_TRUE(m_folder.startsWith(check.argument)) << check.argument.toStdString();
    EXPECT_FALSE(check.argument.isEmpty());
}

// A folder counts as below itself, and a trailing separator on either side changes nothing. A
// plain prefix test would wrongly accept "/fotos2" for "/fotos". Case matters, so "/Fotos/2005" is
// not below "/fotos".
TEST(FolderBelow, RespectsTheSeparatorBoundary) {
    const struct {
        const char* folder;
        const char* base;
        bool below;
    } cases[] = {{"/fotos", "/fotos", true},       {"/fotos/2005", "/fotos", true},
                 {"/fotos2", "/fotos", false},     {"/fotos2/x", "/fotos", false},
                 {"/fotos/", "/fotos", true},      {"/fo", "/fotos", false},
                 {"/fotos/2005", "/fotos/", true}, {"/Fotos/2005", "/fotos", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FolderLiesBelow(QString::fromUtf8(c.folder), QString::fromUtf8(c.base)), c.below)
            << c.folder << " " << c.base;
    }
}

}  // namespace
}  // namespace zv::test
