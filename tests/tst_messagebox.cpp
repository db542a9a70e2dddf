// SPDX-License-Identifier: MIT
// The About messages' boxes as the program starts them: owned by the window they are shown over,
// titled with the application's title while the window keeps its own caption. The test's
// executable is named TST_MESSAGEBOX, so that its title, Tst_messagebox, differs from its name.
#include "InterfaceTexts.h"
#include "MessageBox.h"
#include "Start.h"
#include "Unit1.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TestMessageBox : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMirtal2> window;

    void showAndActivate() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Runs the check on the box once it shows, then closes it with Escape.
    void whileOpen(const std::function<void(MessageBox*)>& check, bool* seen) {
        QTimer::singleShot(0, this, [check, seen] {
            auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            *seen = QTest::qWaitForWindowExposed(box);
            check(box);
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        });
    }

private slots:
    void init() { window = std::make_unique<TMirtal2>(); }
    void cleanup() { window.reset(); }

    void boxBelongsToTheWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("version") << "texct1";
        QTest::newRow("thanks") << "N2";
        QTest::newRow("warning") << "N3";
    }
    void boxBelongsToTheWindow() {
        QFETCH(QString, command);
        showAndActivate();
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        QString title, text;
        bool modal = false;
        QRect frame;
        int textWidth = 0;
        bool seen = false;
        whileOpen(
            [&](MessageBox* box) {
                parent = box->parentWidget();
                transientParent = box->windowHandle()->transientParent();
                title = box->windowTitle();
                text = box->text();
                modal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
                frame = box->frameGeometry();
                textWidth = box->textLabel()->width();
            },
            &seen);
        window->findChild<QAction*>(command)->trigger();

        QVERIFY(seen);
        QCOMPARE(parent, window.get());
        QCOMPARE(transientParent, window->windowHandle());
        QVERIFY(modal);
        QCOMPARE(title, QString("Tst_messagebox"));
        QVERIFY(!text.isEmpty());
        const QRect screen = window->screen()->geometry();
        QVERIFY2((frame.center() - screen.center()).manhattanLength() <= 2,
                 qPrintable(QString("box at %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QVERIFY2(textWidth > 0 && textWidth <= screen.width() / 2,
                 qPrintable(QString::number(textWidth)));
        QCOMPARE(window->windowTitle(), QString("Mirtal2"));
    }

    // Qt adds an application display name to the title of every native window ("Mirtal2 —
    // Tst_messagebox"); the application's title must reach the boxes some other way.
    void windowCaptionCarriesNoApplicationName() {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(MessageTitle(), QString("Tst_messagebox"));
    }

    void oneButtonForEnterAndEscape() {
        MessageBox box(QString::fromUtf8(OneFormTexts().thanksMessage), window.get());
        QCOMPARE(box.buttons().size(), 1);
        QCOMPARE(box.buttons().front()->text(), QString("OK"));
        QCOMPARE(box.defaultButton(), box.okButton());
        QCOMPARE(box.escapeButton(), box.okButton());
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QCOMPARE(box.textFormat(), Qt::PlainText);
    }

    // Without a window named, the box goes with the active one.
    void activeWindowOwnsABoxShownWithoutOne() {
        showAndActivate();
        QWidget* parent = nullptr;
        bool seen = false;
        whileOpen([&](MessageBox* box) { parent = box->parentWidget(); }, &seen);
        ShowMessage("text");
        QVERIFY(seen);
        QCOMPARE(parent, window.get());
    }
};

int main(int argc, char* argv[]) {
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    TestMessageBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagebox.moc"
