/*
 * Loads the four bundled pictures, keeping each in its own namespace-level pointer after the first
 * success. load reads the file from the resources folder, then tries the compiled-in copy where
 * one is given. A test override replaces the folder and empties the caches.
 */
#include "magnifier/BundlePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace BundlePictures {

namespace {
QString g_folderOverride;
fw::PicturePtr g_dog, g_point, g_cursor, g_icon;

fw::PicturePtr load(fw::PicturePtr& cache, const char* fileName, const char* builtIn = nullptr)
{
    // A failed load leaves the cache empty, so the next call tries again.
    if (cache)
        return cache;
    const QString folder = ResourcesFolder();
    if (!folder.isEmpty())
        cache = fw::Picture::Open(QDir(folder).filePath(QString::fromUtf8(fileName)));
    if (!cache && builtIn)
        cache = fw::Picture::Open(QString::fromUtf8(builtIn));
    return cache;
}
} // namespace

QString ResourcesFolder()
{
    // A missing override folder gives an empty string, so load goes straight to the built-in copy.
    if (!g_folderOverride.isEmpty())
        return QDir(g_folderOverride).exists() ? g_folderOverride : QString();
    QDir dir(QCoreApplication::applicationDirPath());
    if (!dir.cdUp() || !dir.cd(QStringLiteral("Resources")))
        return QString();
    return dir.absolutePath();
}

void setResourcesFolderForTests(const QString& folder)
{
    g_folderOverride = folder;
    // Pictures read from the previous folder must not outlive the switch.
    clearCaches();
}

void clearCaches()
{
    g_dog.reset();
    g_point.reset();
    g_cursor.reset();
    g_icon.reset();
}

} // namespace BundlePictures

fw::PicturePtr ADog() { return BundlePictures::load(BundlePictures::g_dog, "A Dog.jpg", ":/bundle/A Dog.jpg"); }
fw::PicturePtr Point_32x32()
{
    return BundlePictures::load(BundlePictures::g_point, "Point_32x32.png", ":/bundle/Point_32x32.png");
}
fw::PicturePtr CursorDelete_32x32()
{
    // With no built-in copy, a missing file gives an empty picture.
    return BundlePictures::load(BundlePictures::g_cursor, "CursorDelete_32x32.tif");
}
fw::PicturePtr Icon120() { return BundlePictures::load(BundlePictures::g_icon, "Icon120.jpg", ":/bundle/Icon120.jpg"); }
