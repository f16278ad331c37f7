#pragma once

#include "core/editor_context.h"
#include "core/image_write.h"

class QObject;
class QWidget;

namespace vantor {

class LoadedBytes;

// The Save of a window that shows one record (or one small table). When the file no longer
// holds, at the batch's offsets, what the window loaded, the save goes field by field (base:
// what the window loaded, ours: the batch, theirs: the file): with no field changed by both it
// writes the window's changes over the file's and says which of the file's were kept; otherwise
// it asks, naming each field and both values: Overwrite writes the window's values, Reload shows
// the file's (false comes back), Cancel does nothing (false). After the write the window's loaded
// bytes are what the file holds, so saving its own earlier edit again is no conflict. `record`
// names the record ("Enemy 5"), `name` its name where it has one; the history calls the write
// "record name". `window` asks the question and is the source of the news of the write.
bool saveShownRecord(EditorContext& context, QWidget* window, QObject* source, const WriteBatch& batch,
                     LoadedBytes& loaded, const QString& record, const QString& name = QString());

// Any other write to the open image (fix checksum, import, patch, undo): through the one
// write path, then told to every window.
WriteResult commitWrite(EditorContext& context, QObject* source, const WriteRequest& request);
// The same with the request made under the image's lock (undo, redo, revert, recovery).
WriteResult commitWrite(EditorContext& context, QObject* source, const std::function<WriteRequest()>& makeRequest);

} // namespace vantor
