/*
 * Exercises the COM groundwork: GUID comparison, error objects, BSTR and VARIANT ownership,
 * reference counting, the class registry and per-thread initialisation. A small counted class
 * reports its own destruction through a flag, which lets the tests see when the last reference has
 * gone. The registry is one shared object, so what a test registers there has to be unregistered
 * again.
 */
#include <gtest/gtest.h>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"
#include "platform/com/ComInit.h"
#include "platform/com/Variant.h"

namespace {

constexpr CLSID kSocket{0x9C148026, 0x3295, 0x4CAB, {0xAC, 0x34, 0x7B, 0x9D, 0xA6, 0x9E, 0x0D, 0x7A}};
constexpr IID kSocketIid{0x7A878351, 0x1677, 0x440C, {0x9A, 0x83, 0xEA, 0x4E, 0x70, 0x20, 0xA0, 0x33}};

TEST(GuidTest, GuidsCompareByValue) {
    GUID copy = kSocket;
    EXPECT_TRUE(copy == kSocket);
    EXPECT_TRUE(IsEqualGUID(copy, kSocket));
    // One flipped bit in the last byte is enough to make the two differ, so the comparison has to
    // reach the end of Data4.
    copy.Data4[7] ^= 1;
    EXPECT_TRUE(copy != kSocket);
    EXPECT_FALSE(IsEqualIID(kSocketIid, kSocket));
    EXPECT_EQ(sizeof(GUID), 16u);
}

TEST(ComErrorTest, CarriesItsCodeWithTheCodesText) {
    struct Case {
        HRESULT hr;
        const char* message;
    } cases[] = {
        {E_FAIL, "Unspecified error"},
        {E_POINTER, "Invalid pointer"},
        {E_NOINTERFACE, "No such interface supported"},
        {static_cast<HRESULT>(0x80001234u), "Unknown error 0x80001234"},
    };
    // A code without a text of its own still gets a message, built from its value in hexadecimal.
    for (const Case& c : cases) {
        _com_error e(c.hr);
        EXPECT_EQ(e.Error(), c.hr);
        EXPECT_STREQ(e.ErrorMessage(), c.message);
        EXPECT_TRUE(FAILED(e.Error()));
    }
    _com_error described(E_FAIL, "msxml", "文件格式错误");
    EXPECT_EQ(described.Source(), "msxml");
    EXPECT_EQ(described.Description(), "文件格式错误");
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_THROW(_com_issue_error(E_POINTER), _com_error);
}

TEST(BstrTest, GbkTextTravelsAsUtf16WithItsLength) {
    _bstr_t text("GameZuqSock 五子棋");
    // Lengths count UTF-16 units: 11 letters, a space and 3 characters make 15. The first Chinese
    // character is therefore at index 12 and the terminator at 15.
    EXPECT_EQ(text.length(), 15u);
    BSTR raw = text;
    EXPECT_EQ(raw[12], u'五');
    EXPECT_EQ(raw[15], 0);
    EXPECT_STREQ(static_cast<const char*>(text), "GameZuqSock 五子棋");
    _bstr_t copy = text;
    // A copy has a buffer of its own, so both objects can free theirs.
    EXPECT_NE(static_cast<BSTR>(copy), raw);
    EXPECT_EQ(copy.length(), 15u);

    // The length is given and stored, so the zero in the middle does not end the string at 1.
    BSTR embedded = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(embedded), 3u);
    SysFreeString(embedded);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    SysFreeString(nullptr);
    EXPECT_STREQ(static_cast<const char*>(_bstr_t()), "");
}

TEST(VariantTest, ClearFreesTheStringAndEmptiesTheVariant) {
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(u"127.0.0.1");
    EXPECT_EQ(VariantClear(&v), S_OK);  // the sanitizer build sees a leak if it is not freed
    EXPECT_EQ(v.vt, VT_EMPTY);
    BYTE bytes[4] = {1, 2, 3, 4};
    v.vt = VT_BYREF | VT_UI1;
    v.pbVal = bytes;
    VariantClear(&v);  // a reference owns nothing
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

class CCounted : public CRefCounted<IUnknown> {
public:
    // The flag is written from the destructor, so it must outlive the object.
    explicit CCounted(bool* deleted) : m_deleted(deleted) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }

protected:
    // Protected, so outside code cannot delete the object and has to go through Release.
    ~CCounted() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(RefCountedTest, ObjectGoesWithItsLastReference) {
    bool deleted = false;
    IUnknown* object = new CCounted(&deleted);
    // A new object already holds one reference, that of its creator, so the first AddRef returns
    // 2.
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(ClassRegistryTest, OnlyRegisteredProgIdsHaveAClass) {
    CClassRegistry& registry = CClassRegistry::Instance();
    bool deleted = false;
    // The factory captures a local by reference. It has to be unregistered before this test
    // returns, or the registry would keep a dangling reference.
    registry.Register(kSocket, "Test.Socket", [&] { return new CCounted(&deleted); });
    CLSID found{};
    // The lookup ignores case.
    EXPECT_EQ(CLSIDFromProgID(u"test.socket", &found), S_OK);
    EXPECT_EQ(found, kSocket);
    EXPECT_EQ(CLSIDFromProgID(u"ShockwaveFlash.ShockwaveFlash", &found), CO_E_CLASSSTRING);
    // A failed lookup overwrites the earlier result with the null GUID.
    EXPECT_EQ(found, GUID_NULL);
    IUnknown* made = registry.Create(kSocket);
    ASSERT_NE(made, nullptr);
    made->Release();
    EXPECT_TRUE(deleted);
    registry.Unregister(kSocket);
    EXPECT_EQ(registry.Create(kSocket), nullptr);
    EXPECT_EQ(CLSIDFromProgID(u"Test.Socket", &found), CO_E_CLASSSTRING);
}

TEST(ComInitTest, FirstInitialisationOfAThreadIsSOk) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE is a success too and counts, so it needs its own CoUninitialize. After two of them
    // the thread starts afresh and gets S_OK again.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

}  // namespace
