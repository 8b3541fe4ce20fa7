#include "framework/MessageBox.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(MessageBox, ShowsAnyTextAsItIsNeverAsMarkup)
{
    // A file name with tags, as the write-error message shows it, and a text like one from the network.
    for (const char* text : { "Write error. /tmp/<b>bold</b>.jpg", "<html><a href=\"x\">link</a></html>", "a & b < c" }) {
        SCOPED_TRACE(text);
        bool plain = false;
        testx::ModalDriver box(QString(), 5000, [&](QWidget* w) {
            for (QLabel* label : w->findChildren<QLabel*>())
                if (label->text() == QString::fromUtf8(text))
                    plain = label->textFormat() == Qt::PlainText;
        });
        fw::MsgBox(QString::fromUtf8(text));
        EXPECT_TRUE(box.pressed());
        EXPECT_EQ(box.seenTexts(), QStringList{ QString::fromUtf8(text) });
        EXPECT_TRUE(plain) << "shown as rich text";
    }
}
