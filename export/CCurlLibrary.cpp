/*
 * Loads libcurl on first demand and hands out its functions as pointers. Load and LoadError both
 * go through Loaded, whose first call does the whole job: open the library, resolve the symbols,
 * run the global initialisation. The outcome, good or bad, stays in one static object for the rest
 * of the process, so a caller that gets null can ask LoadError afterwards and read the reason for
 * that same attempt.
 */
#include "CCurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "LibrarySymbols.h"

namespace zv {

namespace {

// complete turns true as the last step of loading; until then library may hold a partly filled set
// of pointers that Load must not hand out.
struct CLoaded {
    CCurlLibrary library;
    bool complete = false;
    QString error;
};

const CLoaded& Loaded() {
    static CLoaded loaded;
    static std::once_flag once;
    // Threads that arrive together wait here until the first has finished. An early return in the
    // lambda counts as done too, so a failed load is not tried again.
    std::call_once(once, [] {
        // Never unloaded: curl_global_init's state lives in it for the rest of the process.
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            loaded.error = QString::fromLocal8Bit(::dlerror());
            return;
        }
        CCurlLibrary& lib = loaded.library;
        decltype(&::curl_global_init) globalInit = nullptr;
        // The chain stops at the first symbol that does not resolve, and the error text is read
        // right after it, before another dl call can replace it.
        const bool all = ResolveSymbol(handle, "curl_global_init", globalInit) &&
                         ResolveSymbol(handle, "curl_easy_init", lib.easyInit) &&
                         ResolveSymbol(handle, "curl_easy_cleanup", lib.easyCleanup) &&
                         ResolveSymbol(handle, "curl_easy_perform", lib.easyPerform) &&
                         ResolveSymbol(handle, "curl_easy_setopt", lib.easySetopt) &&
                         ResolveSymbol(handle, "curl_easy_strerror", lib.easyStrerror) &&
                         ResolveSymbol(handle, "curl_free", lib.freeMemory) &&
                         ResolveSymbol(handle, "curl_url", lib.url) &&
                         ResolveSymbol(handle, "curl_url_cleanup", lib.urlCleanup) &&
                         ResolveSymbol(handle, "curl_url_get", lib.urlGet) &&
                         ResolveSymbol(handle, "curl_url_set", lib.urlSet) &&
                         ResolveSymbol(handle, "curl_multi_init", lib.multiInit) &&
                         ResolveSymbol(handle, "curl_multi_cleanup", lib.multiCleanup) &&
                         ResolveSymbol(handle, "curl_multi_add_handle", lib.multiAddHandle) &&
                         ResolveSymbol(handle, "curl_multi_remove_handle", lib.multiRemoveHandle) &&
                         ResolveSymbol(handle, "curl_multi_perform", lib.multiPerform) &&
                         ResolveSymbol(handle, "curl_multi_poll", lib.multiPoll) &&
                         ResolveSymbol(handle, "curl_multi_wakeup", lib.multiWakeup) &&
                         ResolveSymbol(handle, "curl_multi_info_read", lib.multiInfoRead);
        if (!all) {
            loaded.error = QString::fromLocal8Bit(::dlerror());
            return;
        }
        // easyStrerror can be called here because the chain above has already resolved it.
        if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            loaded.error = QString::fromUtf8(lib.easyStrerror(code));
            return;
        }
        loaded.complete = true;
    });
    return loaded;
}

}  // namespace

const CCurlLibrary* CCurlLibrary::Load() {
    const CLoaded& loaded = Loaded();
    return loaded.complete ? &loaded.library : nullptr;
}

QString CCurlLibrary::LoadError() {
    return Loaded().error;
}

}  // namespace zv
