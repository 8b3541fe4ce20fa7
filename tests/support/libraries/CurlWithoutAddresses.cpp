// A libcurl of before version 7.62, which had no address parser: the easy interface, but none of
// curl_url, curl_url_set, curl_url_get and curl_url_cleanup. Nothing in it works; the program must
// refuse it before it calls anything.
extern "C" {

__attribute__((visibility("default"))) int curl_global_init(long) { return 2; }
__attribute__((visibility("default"))) void* curl_easy_init() { return nullptr; }
__attribute__((visibility("default"))) int curl_easy_setopt(void*, int, ...) { return 2; }
__attribute__((visibility("default"))) int curl_easy_getinfo(void*, int, ...) { return 2; }
__attribute__((visibility("default"))) int curl_easy_perform(void*) { return 2; }
__attribute__((visibility("default"))) void curl_easy_cleanup(void*) {}
__attribute__((visibility("default"))) void curl_free(void*) {}

} // extern "C"
