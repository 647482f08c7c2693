/*
 * Relays DosFile's events to the layer's listeners: each Note method calls the matching callback
 * of every observer in the order added, skipping observers that left that callback empty.
 */
#include "pc/files/file_layer.h"

namespace pc {

void FileLayer::NoteOpened(const std::string& path) const {
  for (const FileObserver& o : observers_)
    if (o.opened) o.opened(path);
}

void FileLayer::NoteCreated(const std::string& path, uint64_t bytes, bool replaced) const {
  for (const FileObserver& o : observers_)
    if (o.created) o.created(path, bytes, replaced);
}

void FileLayer::NoteRefused(const std::string& name) const {
  for (const FileObserver& o : observers_)
    if (o.refused) o.refused(name);
}

}  // namespace pc
