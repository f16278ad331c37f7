#include "core/image_commands.h"

#include "core/loaded_bytes.h"

#include <QObject>

namespace vantor {

bool saveShownRecord(EditorContext& context, QWidget* window, QObject* source, const WriteBatch& batch,
                     LoadedBytes& loaded, const QString& record, const QString& name)
{
    WriteRequest request;
    request.batch = batch;
    request.what = name.isEmpty() ? record : record + QLatin1Char(' ') + name;
    request.seen = loaded;
    try {
        commitWrite(context, source, request);
    } catch (const ImageChangedError&) {
        const QString question =
            QStringLiteral("%1 was changed in the file since it was loaded. Overwrite it with the values shown?").arg(record);
        if (!context.dialogs.question(window, question))
            return false;
        request.seen.reset();
        commitWrite(context, source, request);
    }
    loaded.update(batch);
    return true;
}

WriteResult commitWrite(EditorContext& context, QObject* source, const WriteRequest& request)
{
    return commitWrite(context, source, [&] { return request; });
}

WriteResult commitWrite(EditorContext& context, QObject* source, const std::function<WriteRequest()>& makeRequest)
{
    const WriteResult result = writeImage(context.session, makeRequest);
    Q_EMIT context.events->written(source);
    return result;
}

} // namespace vantor
