#include "toolkit_translation.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QSet>
#include <QTranslator>
#include <utility>

namespace brennola {

namespace {

const QString kCatalogue = QStringLiteral("qtbase_de.qm");

class ToolkitTranslator final : public QTranslator {
public:
    ToolkitTranslator(QString directory, QObject* parent)
        : QTranslator(parent), directory_(std::move(directory)) {}

    void AddProgramContext(const char* context) { programContexts_.insert(QByteArray(context)); }

    // Installed only where the file is there, so there is something to read.
    bool isEmpty() const override { return read_ ? catalogue_.isEmpty() : false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (!read_) {
            if (context != nullptr && programContexts_.contains(QByteArray::fromRawData(
                                          context, static_cast<qsizetype>(qstrlen(context))))) {
                return {};
            }
            // The toolkit asks for the writing direction as soon as a
            // translation is installed. German runs left to right, which is
            // also what the toolkit takes when the question goes unanswered.
            if (qstrcmp(context, "QGuiApplication") == 0 &&
                qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) {
                return {};
            }
            read_ = true;
            // A file that does not read leaves the toolkit's texts English.
            static_cast<void>(catalogue_.load(kCatalogue, directory_));
        }
        return catalogue_.translate(context, sourceText, disambiguation, n);
    }

private:
    QString directory_;
    QSet<QByteArray> programContexts_;
    mutable bool read_ = false;
    mutable QTranslator catalogue_;
};

QPointer<ToolkitTranslator> installed;

}  // namespace

void InstallToolkitTranslation(QCoreApplication& application) {
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo(directory + QLatin1Char('/') + kCatalogue).isReadable()) {
        return;
    }
    auto* translator = new ToolkitTranslator(directory, &application);
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

void AddProgramContext(const char* context) {
    if (installed) {
        installed->AddProgramContext(context);
    }
}

}  // namespace brennola
