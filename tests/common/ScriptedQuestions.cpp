/*
 * Stands in for the font, colour, printer and text dialogs, so tests run without a user. Each call
 * first records its arguments and then takes one answer from the front of that fake's own queue,
 * so answers must be queued in the order the questions will come.
 */
#include "ScriptedQuestions.h"

namespace zv::test {

namespace {

// An empty queue and a queued cancel both come back as nullopt, so callers treat them alike.
template <typename T>
std::optional<T> TakeFront(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer;
    answer.swap(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

std::optional<QFont> CScriptedFontDialogs::GetFont(QWidget*, const QFont& initial, const QString& caption,
                                                   bool effects) {
    m_asked.push_back({initial, caption, effects});
    std::optional<QFont> font = TakeFront(m_answers);
    // Without effects, underline and strikeout are cleared even if the scripted font has them.
    if (font && !effects) {
        font->setUnderline(false);
        font->setStrikeOut(false);
    }
    return font;
}

std::optional<QColor> CScriptedColorDialogs::GetColor(QWidget*, const QColor& initial,
                                                      const QString& caption) {
    m_asked.push_back({initial, caption});
    return TakeFront(m_answers);
}

bool CScriptedPrintDialogs::Next(QPrinter& printer) {
    std::optional<Choice> choice = TakeFront(m_answers);
    if (!choice) return false;
    // Answer() without a function queues an empty one, which still means OK but leaves the printer
    // untouched.
    if (*choice) (*choice)(printer);
    return true;
}

bool CScriptedPrintDialogs::Print(QWidget*, QPrinter& printer, int minPage, int maxPage) {
    m_asked.push_back({QStringLiteral("print"), minPage, maxPage});
    return Next(printer);
}

bool CScriptedPrintDialogs::Setup(QWidget*, QPrinter& printer) {
    m_asked.push_back({QStringLiteral("setup"), 0, 0});
    return Next(printer);
}

std::optional<QString> CScriptedTextQuestions::Ask(QWidget*, const CTextQuestion& question) {
    m_asked.push_back(question);
    std::optional<QString> text = TakeFront(m_answers);
    if (text && question.maxLength > 0) text->truncate(question.maxLength);
    return text;
}

}  // namespace zv::test
