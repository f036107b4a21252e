/*
 * Checks the text encryption routines against a fake platform that supplies the settings store and
 * user name. init installs a fixed key and IV before every test, so EncryptText gives repeatable
 * cipher texts that the fixed vectors pin down. A test may then replace that cipher with
 * InitEncryption, which reads or creates a per-user key in the store. Cipher text is uppercase hex
 * in whole 32-digit blocks, lowercase hex is also read, and any unreadable input decrypts to a
 * null string.
 */
#include "Encryption.h"
#include "Fakes.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// Key of 64 hex digits and IV of 32, the lengths InitEncryption itself stores; badKeysAreRefused
// derives its malformed inputs from these two.
const QString FixedKey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const QString FixedIV = "00112233445566778899AABBCCDDEEFF";
} // namespace

class TestEncryption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void fixedVectors_data();
    void fixedVectors();
    void lowerCaseHexIsRead();
    void badCipherTextGivesEmpty_data();
    void badCipherTextGivesEmpty();
    void badKeysAreRefused();
    void keyIsMadeOnceAndKept();
    void damagedStoredKeyIsReplaced();

private:
    // Recreated in init and dropped in cleanup, so each test starts with an empty store and the
    // default user; InitEncryption reads and writes its key in this store.
    std::unique_ptr<FakePlatform> m_platform;
};

void TestEncryption::init()
{
    m_platform = std::make_unique<FakePlatform>();
    // Fails the test at once if the fixed values are refused, since every fixed vector below
    // depends on this cipher.
    QVERIFY(InitEncryptionWith(FixedKey, FixedIV));
}

void TestEncryption::cleanup()
{
    m_platform.reset();
}

void TestEncryption::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    // Even empty text must come back as one whole block, as the empty fixed vector shows.
    QTest::newRow("empty") << "";
    QTest::newRow("password") << "s3cret!";
    QTest::newRow("one block exactly") << "12345678";
    QTest::newRow("accents and euro") << "Pässwörd €";
    // A character outside the BMP is a surrogate pair in QString, so the round trip must keep both
    // halves together.
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"pw\U0001F600");
    QTest::newRow("blanks kept") << "  a b  ";
    QTest::newRow("long") << QString("x").repeated(1000);
}

void TestEncryption::roundTrip()
{
    QFETCH(QString, text);
    const QString sealed = EncryptText(text);
    // Output must be uppercase hex made of whole 32-digit blocks and never empty; "secret", for
    // example, gives exactly one block.
    QVERIFY(QRegularExpression("^([0-9A-F]{32})+$").match(sealed).hasMatch());
    QCOMPARE(DecryptText(sealed), text);
}

void TestEncryption::fixedVectors_data()
{
    // Cipher texts of stored passwords must stay readable in every later version.
    QTest::addColumn<QString>("text");
    // Expected cipher texts under the fixed key and IV set in init; changing the key, IV, padding
    // or text encoding breaks these rows.
    QTest::addColumn<QString>("hex");
    QTest::newRow("secret") << "secret"
                            << "C97859E70EC6FD2276AE18F47C108861";
    QTest::newRow("non-ASCII") << "Päss €"
                               << "B39CF835CB7F9BE917004DEC249CD692";
    QTest::newRow("empty") << ""
                           << "8E440CD74647C29D142A34B21107942E";
}

void TestEncryption::fixedVectors()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    // Checked in both directions, so a change to either encrypting or decrypting is caught.
    QCOMPARE(EncryptText(text), hex);
    QCOMPARE(DecryptText(hex), text);
}

void TestEncryption::lowerCaseHexIsRead()
{
    // Same block as the "secret" vector written in lowercase, so the hex reader must not depend on
    // case.
    QCOMPARE(DecryptText("c9747c46ae00d9525ca30261a1b07590"), QString("secret"));
}

void TestEncryption::badCipherTextGivesEmpty_data()
{
    QTest::addColumn<QString>("cipherText");
    QTest::newRow("empty") << "";
    QTest::newRow("not hex") << "ZZ5506D59624EEF970911FBA17D0A6F8";
    // Thirty digits: valid hex, but not a whole 32-digit block.
    QTest::newRow("not whole blocks") << "C95506D59624EEF970911FBA17D0A6";
    // Eight letters that are not all hex digits and fall short of a whole block.
    QTest::newRow("plain text stored by mistake") << "password";
    // A single well-formed block must still give a null string when decryption rejects it.
    QTest::newRow("wrong padding") << "00000000000000000000000000000000";
}

void TestEncryption::badCipherTextGivesEmpty()
{
    QFETCH(QString, cipherText);
    // QString() is the null string; a failure must not return partial or garbled text.
    QCOMPARE(DecryptText(cipherText), QString());
}

void TestEncryption::badKeysAreRefused()
{
    // Each call breaks one rule: a key two digits short (62), an IV two digits long (34), or a
    // non-hex 'g' as the first digit of a full-length key; all must return false.
    QVERIFY(!InitEncryptionWith(FixedKey.left(62), FixedIV));
    QVERIFY(!InitEncryptionWith(FixedKey, FixedIV + "00"));
    QVERIFY(!InitEncryptionWith(QString(FixedKey).replace(0, 1, "g"), FixedIV));
    // The cipher in use is unchanged.
    QCOMPARE(EncryptText("secret"), QString("C97859E70EC6FD2276AE18F47C108861"));
}

void TestEncryption::keyIsMadeOnceAndKept()
{
    // The store section is "Cipher_" followed by the user name, as the second user's section below
    // shows; the fake's default user here is "tester".
    const QString section = "Cipher_tester";
    // No key is stored yet, so InitEncryption must make one.
    QVERIFY(!m_platform->store->contains("Quillo", section, "Key"));
    QVERIFY(InitEncryption());
    const QString key = m_platform->store->value("Quillo", section, "Key");
    const QString iv = m_platform->store->value("Quillo", section, "IV");
    // Both are stored as uppercase hex: 64 digits for the key, 32 for the IV.
    QVERIFY(QRegularExpression("^[0-9A-F]{64}$").match(key).hasMatch());
    QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(iv).hasMatch());
    // Compared with the uppercased fixed key because stored keys are uppercase; a freshly made key
    // must not equal it.
    QVERIFY(key != FixedKey.toUpper());
    const QString sealed = EncryptText("my password");
    QVERIFY(sealed != QString());

    // Another run: the same key is read back, so the stored password still opens.
    QVERIFY(InitEncryptionWith(FixedKey, FixedIV));
    // Under the fixed key the sealed text must not decrypt back, which shows that the stored key,
    // not a constant, was in use.
    QVERIFY(DecryptText(sealed) != "my password");
    // The second call finds the stored key and keeps it instead of generating another.
    QVERIFY(InitEncryption());
    QCOMPARE(m_platform->store->value("Quillo", section, "Key"), key);
    QCOMPARE(DecryptText(sealed), QString("my password"));

    // Another user gets a key of their own.
    m_platform->system.user = "second";
    // Changing the user changes the section, so a new key is made there.
    QVERIFY(InitEncryption());
    QVERIFY(m_platform->store->value("Quillo", "Cipher_second", "Key") != key);
}

void TestEncryption::damagedStoredKeyIsReplaced()
{
    // A stored key of the wrong length next to a valid IV must neither be used nor make
    // InitEncryption fail.
    m_platform->store->setValue("Quillo", "Cipher_tester", "Key", "short");
    m_platform->store->setValue("Quillo", "Cipher_tester", "IV", FixedIV);
    QVERIFY(InitEncryption());
    // Replaced by a freshly made key of 64 digits.
    QCOMPARE(m_platform->store->value("Quillo", "Cipher_tester", "Key").size(), 64);
    // The replacement cipher works end to end.
    QCOMPARE(DecryptText(EncryptText("x")), QString("x"));
}

QUILLO_TEST_CLASS(TestEncryption)
#include "tst_Encryption.moc"
