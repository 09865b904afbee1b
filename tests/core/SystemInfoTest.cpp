/*
 * Matches the system description against a regular expression, which fixes the layout of the text
 * but leaves names and version numbers open.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "SystemInfo.h"

namespace zv {
namespace {

TEST(SystemInfo, DescriptionKeepsTheLogLineShape) {
    const QString text = GetWindowsDescription();
    const QRegularExpression shape(QStringLiteral(
        "^.+ \\(\\S+ V\\d+\\.\\d+ Build \\(.*\\)\\) .* \\(Build .*\\)\\n (64|32)bit Platform $"));
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
}

}  // namespace
}  // namespace zv
