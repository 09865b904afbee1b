#pragma once
#include <curl/curl.h>

#include <QString>

namespace zv {

// libcurl, loaded at the first FTP connection instead of with the program: it brings some twenty TLS,
// Kerberos and LDAP libraries along, whose loading every start would otherwise wait for.
class CCurlLibrary {
  public:
    // The library with curl_global_init done, loaded once per process; null when it cannot be loaded
    // (LoadError() says why).
    static const CCurlLibrary* Load();
    static QString LoadError();

    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_free) freeMemory = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) urlCleanup = nullptr;
    decltype(&::curl_url_get) urlGet = nullptr;
    decltype(&::curl_url_set) urlSet = nullptr;
    // A transfer runs in a multi handle: its wait can be woken from another thread (Cancel).
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
};

}  // namespace zv
