// The program's two picture file types; the save dialog filters by the JPEG type.
#pragma once
#include <QString>
#include <memory>

class FileType {
public:
    FileType(const QString& name, const QString& extensions, const QString& macType, const QString& macCreator);
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
    // Converting to text registers the type the first time and gives its Name.
    QString toString();
    bool isRegistered() const { return registered_; }
    // The filter of a file dialog, for instance "image/jpeg (*.jpg)".
    QString dialogFilter() const;

private:
    bool registered_ = false;
};

namespace MarnoSave {
inline std::shared_ptr<FileType> pJPG;
inline std::shared_ptr<FileType> pPNG;
void _Initialize();
// The JPEG type, the same object each time.
std::shared_ptr<FileType> JPG();
void Release();
} // namespace MarnoSave
