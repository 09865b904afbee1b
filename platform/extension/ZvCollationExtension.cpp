// Entry point of the loadable extension: the same collation and LIKE as the programs register.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "CaseFoldingFunctions.h"

extern "C" int sqlite3_zvcollation_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return zv::RegisterCaseFoldingFunctions(db);
}
