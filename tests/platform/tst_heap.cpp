// Big blocks get pages of their own every time, also after one of their size was freed; by default
// glibc would then take the next one from the heap, which keeps what it cannot give back.
#include "platform/heap.h"

#include <QtTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestHeap : public QObject {
    Q_OBJECT

private slots:
    void bigBlocksStayOffTheHeap_data() {
        QTest::addColumn<int>("bytes");
        QTest::newRow("256 KiB") << 256 * 1024;
        QTest::newRow("1 MiB") << 1024 * 1024;
        QTest::newRow("16 MiB") << 16 * 1024 * 1024;
    }
    void bigBlocksStayOffTheHeap() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator takes the place of glibc's");
#elif defined(__GLIBC__)
        QFETCH(int, bytes);
        platform::returnBigBlocksAtOnce();
        for (int round = 1; round <= 3; ++round) {
            const std::size_t mappedBefore = mallinfo2().hblkhd;
            const QByteArray block(bytes, 'x');
            QVERIFY2(mallinfo2().hblkhd >= mappedBefore + std::size_t(bytes),
                     qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(block.count('x'), bytes);
        }
#else
        QSKIP("glibc only");
#endif
    }
};

QTEST_GUILESS_MAIN(TestHeap)
#include "tst_heap.moc"
