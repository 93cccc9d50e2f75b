// The application's style: the toolkit's own style, with the menu bar's
// overflow icon decoded only when the button is drawn, to the same pixels,
// and each standard icon made once for what it depends on.
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/deferred_icon_style.h"

using namespace brennola;

namespace {

// The toolkit's style, counting how often the overflow icon is asked of it.
class CountingStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the style the factory creates, so nothing here deletes it.
    explicit CountingStyle(const QString& key) : QProxyStyle(QStyleFactory::create(key)) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override {
        // Counting happens before the request is forwarded, and the answer is the toolkit's own,
        // so a test can count and still compare pixels.
        if (which == SP_ToolBarHorizontalExtensionButton) {
            ++extensionIcons;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

    // Mutable because standardIcon is const. Tests read it through the raw pointer they keep after
    // handing the style over.
    mutable int extensionIcons = 0;
};

// A window too narrow for its menus, so that the menu bar shows its
// overflow button.
struct NarrowWindow {
    NarrowWindow() {
        for (const char* caption : {"&Berechnung", "&Hilfe", "&Extras", "&Fenster", "&Ansicht"}) {
            window.menuBar()->addMenu(QString::fromLatin1(caption));
        }
        window.setCentralWidget(new QWidget);
        // The width is fixed rather than merely set, so the layout cannot widen the window until
        // all five menus fit and the overflow button is no longer needed.
        window.setFixedWidth(90);
    }

    // The lookup uses the object name that Qt itself gives the button; without a match the result
    // is null.
    QToolButton* Overflow() {
        return window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    }

    QMainWindow window;
};

// The ratio of 1.0 keeps the image independent of the screen's scaling. Converting to one format
// matters because QImage's comparison also looks at the format, not only at the pixels.
QImage Pixels(const QIcon& icon, int extent, QIcon::Mode mode) {
    return icon.pixmap(QSize(extent, extent), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A change of what a standard icon is made from, and its undoing.
struct Change {
    std::function<void()> make;
    std::function<void()> undo;
};

}  // namespace

// QFETCH and addColumn carry a Change through the meta-type system, which needs this declaration,
// and it has to stand outside any namespace.
Q_DECLARE_METATYPE(Change)

class DeferredIconStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Read before any test installs its own style; afterwards the application would no longer
        // report the toolkit's choice.
        chosen_ = QApplication::style()->name();
        // An icon theme of one icon, the OK button's.
        QVERIFY(themes_.isValid());
        const QDir theme(themes_.filePath(QStringLiteral("probe")));
        QVERIFY(theme.mkpath(QStringLiteral("16x16/actions")));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // The Directories entry, the section name and the folder created above must agree, or the
        // theme lookup will not find the icon.
        index.write(
            "[Icon Theme]\nName=probe\nDirectories=16x16/actions\n\n"
            "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        // A solid red square cannot be mistaken for the icon the style supplies without this
        // theme.
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(theme.filePath(QStringLiteral("16x16/actions/dialog-ok.png"))));
    }

    void baseIsTheStyleTheToolkitChose() {
        QVERIFY(!chosen_.isEmpty());
        DeferredIconStyle style;
        QCOMPARE(style.baseStyle()->name(), chosen_);
    }

    void overflowIconIsAskedForOnlyWhenDrawn() {
        // The application takes over the outer style; this pointer is kept only to read the
        // counter.
        auto* counting = new CountingStyle(chosen_);
        QApplication::setStyle(new DeferredIconStyle(counting));
        NarrowWindow narrow;
        QToolButton* overflow = narrow.Overflow();
        QVERIFY(overflow != nullptr);
        // The button already exists here but has not been shown, so creating it must not have
        // reached the base style.
        QCOMPARE(counting->extensionIcons, 0);
        narrow.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&narrow.window));
        QTRY_VERIFY(overflow->isVisible());
        overflow->grab();
        // Showing the window and two grabs may paint the button several times, yet the count must
        // stay at 1: the icon is kept after its first use.
        overflow->grab();
        QCOMPARE(counting->extensionIcons, 1);
    }

    void overflowIconHasTheStylesPixels_data() {
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("mode");
        // Modes travel as int to match the column's type and are cast back in the test.
        QTest::newRow("button size") << 16 << int(QIcon::Normal);
        QTest::newRow("larger") << 32 << int(QIcon::Normal);
        QTest::newRow("between stored sizes") << 24 << int(QIcon::Normal);
        QTest::newRow("disabled") << 16 << int(QIcon::Disabled);
        QTest::newRow("hovered") << 16 << int(QIcon::Active);
    }
    void overflowIconHasTheStylesPixels() {
        QFETCH(int, extent);
        QFETCH(int, mode);
        const auto iconMode = static_cast<QIcon::Mode>(mode);
        QApplication::setStyle(new DeferredIconStyle(QStyleFactory::create(chosen_)));
        // A second instance of the same style serves as the reference. It is never installed, so
        // the test has to own it.
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(chosen_));
        const QIcon deferred =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        const QIcon made = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QCOMPARE(deferred.availableSizes(iconMode), made.availableSizes(iconMode));
        QCOMPARE(deferred.actualSize(QSize(extent, extent), iconMode),
                 made.actualSize(QSize(extent, extent), iconMode));
        QCOMPARE(Pixels(deferred, extent, iconMode), Pixels(made, extent, iconMode));
    }

    void overflowButtonIsDrawnAsWithTheStyleAlone() {
        QApplication::setStyle(new DeferredIconStyle(QStyleFactory::create(chosen_)));
        NarrowWindow deferred;
        NarrowWindow made;
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(chosen_));
        // Both windows use the installed style, so this button first gets a deferred icon too.
        // Replacing it with the plain style's icon leaves the icon's origin as the only difference
        // between the two.
        made.Overflow()->setIcon(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
        for (NarrowWindow* narrow : {&deferred, &made}) {
            narrow->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&narrow->window));
            QTRY_VERIFY(narrow->Overflow()->isVisible());
        }
        const QImage shown = deferred.Overflow()->grab().toImage();
        // Two null images would compare equal, so an empty grab has to fail here.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, made.Overflow()->grab().toImage());
    }

    void otherIconsAreTheStylesAtOnce() {
        auto* counting = new CountingStyle(chosen_);
        DeferredIconStyle style(counting);
        const QIcon arrow = style.standardIcon(QStyle::SP_ArrowUp);
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(chosen_));
        QCOMPARE(Pixels(arrow, 16, QIcon::Normal),
                 Pixels(plain->standardIcon(QStyle::SP_ArrowUp), 16, QIcon::Normal));
        QCOMPARE(counting->extensionIcons, 0);
    }

    // Made once, an icon is still made again for what it is made from.
    void iconFollowsWhatItIsMadeFrom_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<Change>("change");
        // The back arrow points left in a left-to-right layout and right in a right-to-left one,
        // so the direction alone changes its pixels.
        QTest::newRow("layout direction")
            << int(QStyle::SP_ArrowBack)
            << Change{[] { QGuiApplication::setLayoutDirection(Qt::RightToLeft); },
                      [] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }};
        // A local copy, captured by value, lets the lambda run later from the stored test row
        // without needing the test object.
        const QString themes = themes_.path();
        QTest::newRow("icon theme") << int(QStyle::SP_DialogOkButton)
                                    << Change{[themes] {
                                                  QIcon::setThemeSearchPaths({themes});
                                                  QIcon::setThemeName(QStringLiteral("probe"));
                                              },
                                              [] { QIcon::setThemeName(QString()); }};
    }
    void iconFollowsWhatItIsMadeFrom() {
        QFETCH(int, which);
        QFETCH(Change, change);
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);
        DeferredIconStyle style(QStyleFactory::create(chosen_));
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(chosen_));
        // This first request gives the style a chance to keep the icon, so the request after the
        // change would expose a stale one.
        const QImage before = Pixels(style.standardIcon(pixmap), 16, QIcon::Normal);
        change.make();
        const QIcon made = plain->standardIcon(pixmap);
        const QIcon given = style.standardIcon(pixmap);
        // Undone before the checks, because a failing QVERIFY or QCOMPARE returns at once and
        // would leave the change in force for later tests. Both icons were already requested while
        // it applied.
        change.undo();
        // Else the row would show nothing.
        QVERIFY(Pixels(made, 16, QIcon::Normal) != before);
        QCOMPARE(given.name(), made.name());
        QCOMPARE(Pixels(given, 16, QIcon::Normal), Pixels(made, 16, QIcon::Normal));
    }

private:
    QString chosen_;
    // A member, because the folder is deleted with this object and the icon theme row still needs
    // it long after initTestCase.
    QTemporaryDir themes_;
};

// Creates the QApplication that the styles and widgets need before running the slots.
QTEST_MAIN(DeferredIconStyleTest)
#include "deferred_icon_style_test.moc"
