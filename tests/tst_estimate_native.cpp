// SPDX-License-Identifier: MIT
// The estimate built for this very CPU (with FMA where it has it) gives the same grams.
#include "Estimate.h"
#include "EstimateCases.h"

#include <QTest>

class TestEstimateNative : public QObject {
    Q_OBJECT

private slots:
    void sameGramsOnThisCpu_data() { addEstimateCases(); }
    void sameGramsOnThisCpu() {
        if (!MIRTAL2_NATIVE_BUILD)
            QSKIP("the compiler does not accept -march=native");
        QFETCH(DrinkingProfile, profile);
        QFETCH(double, grams);
        QCOMPARE(EstimateGrams(profile), grams);
    }
};

QTEST_APPLESS_MAIN(TestEstimateNative)
#include "tst_estimate_native.moc"
