/* The C interface of the update framework, the module "Sparkle.so" in the folder
 * "Sparkle.framework" beside the executable. The program loads it at run time by its absolute
 * path and finds these functions by name. No C++ exception crosses this interface: every function
 * reports failure through its result and a message written into the caller's buffer.
 *
 * The framework reads the feed address from "updater.conf" in its folder (lines "FeedURL=...";
 * lines starting with # are comments), fetches the appcast on the event loop of the main thread
 * and shows its own windows. It never downloads, unpacks, installs or runs anything. */
#ifndef VITRASCOPE_SPARKLE_INTERFACE_H
#define VITRASCOPE_SPARKLE_INTERFACE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this interface; a module built for another version is not used. */
#define VSU_INTERFACE_VERSION 1

/* One item of the appcast, as UTF-8 texts (never null; empty when the feed gives none). Valid
 * only during the call that receives it. */
typedef struct vsu_item {
    const char* title;
    const char* version;          /* the enclosure's version */
    const char* display_version;  /* its shortVersionString, else its version */
    const char* dsa_signature;
    const char* link;             /* the item's page */
} vsu_item;

/* The loaded appcast. */
typedef struct vsu_appcast {
    int item_count;
} vsu_appcast;

/* What the program gives the framework: its name and version, and the functions that receive the
 * updater's events. The framework calls them on the main thread, from the event loop, never
 * during a call into the framework; they must not throw. */
typedef struct vsu_host {
    void* context;
    const char* application_name;
    const char* application_version;
    void (*did_finish_loading_appcast)(void* context, const vsu_appcast* appcast);
    void (*did_find_valid_update)(void* context, const vsu_item* item);
    void (*did_not_find_update)(void* context);
    void (*will_install_update)(void* context, const vsu_item* item);
    /* Hands a web address (http or https) to the user's browser; the framework's window has gone
     * by then. When no browser opens it, the host says so and names the address. */
    void (*open_url)(void* context, const char* url);
} vsu_host;

typedef struct vsu_updater vsu_updater;

typedef int (*vsu_interface_version_fn)(void);
typedef int (*vsu_check_configuration_fn)(const char* framework_folder, char* error, unsigned long error_size);
typedef vsu_updater* (*vsu_updater_create_fn)(const char* framework_folder, const vsu_host* host, char* error,
                                              unsigned long error_size);
typedef int (*vsu_check_for_updates_fn)(vsu_updater* updater, int interactive, char* error,
                                        unsigned long error_size);
typedef void (*vsu_updater_destroy_fn)(vsu_updater* updater);

/* VSU_INTERFACE_VERSION of the module. */
int vsu_interface_version(void);
/* 1 when the folder's configuration names a usable feed address, else 0 and the reason. */
int vsu_check_configuration(const char* framework_folder, char* error, unsigned long error_size);
/* A new updater for the running application (a QApplication must exist), or null and the reason.
 * The host structure and its texts are copied. */
vsu_updater* vsu_updater_create(const char* framework_folder, const vsu_host* host, char* error,
                                unsigned long error_size);
/* Starts a check: with interactive 1 the framework shows its windows (checking, the update found,
 * no update, an error); with 0 it only reports events. While a check runs, another request brings
 * its window forward instead of starting a second one. 1 when started or brought forward, else 0
 * and the reason. */
int vsu_check_for_updates(vsu_updater* updater, int interactive, char* error, unsigned long error_size);
/* Ends any check at once, closes the framework's windows and frees the updater; no event of it
 * reaches the host afterwards. Null is allowed. */
void vsu_updater_destroy(vsu_updater* updater);

#ifdef __cplusplus
}
#endif

#endif
