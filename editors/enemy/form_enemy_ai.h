#pragma once

#include "core/editor_context.h"
#include "tables/enemy/ai_script_index.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;

namespace vantor {

class AiScriptModel;

// The AI script viewer: one enemy's script as raw bytes, one per line, and below them a
// note when the script was cut at the end of the scan. It never writes.
class form_Enemy_AI : public QMainWindow {
    Q_OBJECT

public:
    // Builds the script index once for the window's life; throws EditorError when the
    // image cannot be read.
    explicit form_Enemy_AI(EditorContext& context, QWidget* parent = nullptr);

    // Appends the lines of script k to ListAI without emptying it first; shows the cut note
    // when script k was cut.
    void showAiScript(int k);
    // What a pick in cbName does.
    void pickEnemy(int e);
    int currentScript() const { return currentScript_; }
    const AiScriptIndex& scriptIndex() const { return index_; }

private:
    void dump();

    EditorContext& context_;
    AiScriptIndex index_;
    int currentScript_ = 1;

    QComboBox* cbName_ = nullptr;
    QLineEdit* txtNumber_ = nullptr;
    QLabel* lblEnemyNumber_ = nullptr;
    QLabel* ImageEnemy_ = nullptr;
    QListView* ListAI_ = nullptr;
    AiScriptModel* scriptModel_ = nullptr;
    QLabel* lblScriptCut_ = nullptr;
};

} // namespace vantor
