#pragma once
#include <QString>

namespace zv {

// The help page of a topic ("win_bild.html" for 1); empty for topic 0 and for topics without a page.
QString HelpPageForTopic(int topic);

// Shows help for a topic: opens <programFolder>/help/<page>, or the start page "index.html" for a topic
// without a page, through the launcher. Topics of 10000 and more are ignored. When the page is not
// installed the user is told so. Returns true when a page was opened.
bool ShowHelpTopic(const QString& programFolder, int topic);

}  // namespace zv
