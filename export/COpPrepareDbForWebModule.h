#pragma once
#include <QtGlobal>

namespace zv {

class CSqliteDatabase;
class IWebRunProgress;

// Prepares the archive for the web gallery before its data sets are written: decides anew which keywords
// go online (those a web user is linked to, and those of online pictures) and which pictures are event
// pictures (reached by a web user through a keyword), and rebuilds the user-picture links from the
// user-keyword links. One transaction: a failure leaves the archive as it was and raises the engine
// exception.
class COpPrepareDbForWebModule {
  public:
    static qint16 Run(CSqliteDatabase& db, IWebRunProgress* progress);
};

}  // namespace zv
