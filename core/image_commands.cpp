#include "core/image_commands.h"

#include "compare/record_merge.h"
#include "core/loaded_bytes.h"
#include "core/rom_file.h"

#include <QObject>

namespace vantor {

namespace {

// The file changed since the window loaded: field by field, what only the file changed is kept,
// what only the window changed is written, and a field both changed is asked about.
bool saveOverAnotherWrite(EditorContext& context, QWidget* window, QObject* source, WriteRequest request,
                          LoadedBytes& loaded, const QString& record)
{
    const QByteArray file = readRom(context.session, 0, RomFile(context.session).romSize());
    const ShownRecordMerge merge = mergeShownRecord(file, loaded, request.batch);
    if (!merge.conflicts.empty()) {
        const QString question = QStringLiteral("%1 was changed in the file since it was loaded, and so were the values "
                                                "shown: %2. Overwrite writes the values shown; Reload shows the file's "
                                                "values instead of the ones shown.")
                                     .arg(record, merge.conflictLines().join(QStringLiteral("; ")));
        const int answer = context.dialogs.choice(
            window, question, {QStringLiteral("Overwrite"), QStringLiteral("Reload"), QStringLiteral("Cancel")});
        if (answer == 1)
            Q_EMIT context.events->written(nullptr);  // every window, this one too, shows the file again
        if (answer != 0)
            return false;
        request.seen.reset();
        commitWrite(context, source, request);
        loaded.update(request.batch);
        return true;
    }
    // The window's values over the file's; the bytes checked are the file's as just read.
    LoadedBytes seen;
    for (const WriteBatch::Write& write : merge.batch.writes())
        seen.remember(write.romOffset, file.mid(write.romOffset, 1));
    request.batch = merge.batch;
    request.seen = seen;
    // Told as another part's write, so the window shows what the file now holds, the kept fields too.
    commitWrite(context, nullptr, request);
    for (const auto& [offset, value] : loaded.bytes()) {
        if (offset < file.size())
            loaded.remember(offset, file.mid(offset, 1));
    }
    loaded.update(merge.batch);
    if (!merge.kept.isEmpty())
        context.dialogs.notice(window, merge.kept.join(QLatin1Char('\n')));
    return true;
}

} // namespace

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
        return saveOverAnotherWrite(context, window, source, request, loaded, record);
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
