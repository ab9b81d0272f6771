/*
 * Checks the COM support: connection points that fire events to sinks, the type library and its
 * parser, GUID text, and the server module with its class factory. Two small reference-counted
 * classes stand in for real objects. CSink logs each event it gets, while COwner answers for no
 * interface and so serves as an owner, as something that is no sink, and as the object the server
 * module creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/ServerModule.h"
#include "platform/com/TypeLib.h"

namespace {

// Used as the event interface of the connection points and, further down, as a class id that the
// server module does not serve.
const IID kEvents{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};

// A sink that records what it is told and may unadvise itself or fail.
class CSink : public CRefCounted<IDispatch> {
public:
    // The log is held by reference and must outlive the sink; sharing one log among several sinks
    // is what makes their order visible.
    CSink(std::vector<std::string>& log, std::string name, HRESULT answer = S_OK)
        : m_log(log), m_name(std::move(name)), m_answer(answer) {}
    // A successful answer adds a reference that the caller has to release. The sink does not
    // answer for kEvents, so the connection point has to accept it as a plain IDispatch.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            AddRef();
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        m_log.push_back(m_name + ":" + std::to_string(dispid));
        if (m_point != nullptr) {
            // Leaves while the point is still going through its sinks. The point may drop its
            // reference here, and m_answer is read afterwards, so the test must hold a reference
            // of its own.
            m_point->Unadvise(m_cookie);
        }
        return m_answer;
    }
    // Borrowed, not counted. Set together with the cookie after Advise, which is what hands the
    // cookie out; null means that the sink stays.
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    HRESULT m_answer;
};

// An owner that counts the references its point takes.
class COwner : public CRefCounted<IUnknown> {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
};

TEST(ConnectionPoint, CallsTheSinksAdvisedNowInAdviseOrderWhateverEachDoes) {
    auto* owner = new COwner;
    std::vector<std::string> log;
    {
        // The inner scope ends the point before the owner's last Release. That Release returning 0
        // then shows that the point gave back what it took.
        CConnectionPoint point(*owner, kEvents);
        auto* failing = new CSink(log, "failing", E_FAIL);
        auto* leaving = new CSink(log, "leaving");
        auto* last = new CSink(log, "last");
        DWORD cookies[3] = {};
        ASSERT_EQ(point.Advise(failing, &cookies[0]), S_OK);
        ASSERT_EQ(point.Advise(leaving, &cookies[1]), S_OK);
        ASSERT_EQ(point.Advise(last, &cookies[2]), S_OK);
        leaving->m_point = &point;
        leaving->m_cookie = cookies[1];
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        point.Fire(4, &none);
        point.Fire(5, &none);
        // Event 4 reaches all three sinks although the first fails and the second leaves during
        // the call. Event 5 reaches the two that remain.
        EXPECT_EQ(log, (std::vector<std::string>{"failing:4", "leaving:4", "last:4", "failing:5", "last:5"}));
        // The sink already took itself out during event 4, so its cookie is no longer known.
        EXPECT_EQ(point.Unadvise(cookies[1]), CONNECT_E_NOCONNECTION);
        EXPECT_EQ(point.GetSinkCount(), 2u);
        for (IUnknown* sink : {static_cast<IUnknown*>(failing), static_cast<IUnknown*>(leaving),
                               static_cast<IUnknown*>(last)}) {
            // Gives back the test's own references. The point still holds the sinks that stayed
            // until it is destroyed at the end of the scope.
            sink->Release();
        }
    }
    EXPECT_EQ(owner->Release(), 0u);
}

TEST(ConnectionPoint, RefusesSinksThatAreNotDispatchInterfaces) {
    auto* owner = new COwner;
    auto* notASink = new COwner;
    {
        CConnectionPoint point(*owner, kEvents);
        // Starts at something other than 0, so the check below shows that a refused Advise clears
        // it.
        DWORD cookie = 7;
        EXPECT_EQ(point.Advise(notASink, &cookie), CONNECT_E_CANNOTCONNECT);
        EXPECT_EQ(cookie, 0u);
        EXPECT_EQ(point.Advise(nullptr, &cookie), E_POINTER);
    }
    notASink->Release();
    owner->Release();
}

TEST(TypeLib, TheProgramsLibraryDescribesItsObject) {
    const CTypeLib* library = CTypeLib::FromResource(1);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetName(), "TARVIKLib");
    EXPECT_EQ(GuidToText(library->GetLibId()), "{AAF9B874-A4A3-417A-905C-05EDFEF47359}");
    const TypeInterface* type = library->FindInterface("IStartGame");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->methods.size(), 27u);
    for (std::size_t i = 0; i < type->methods.size(); ++i) {
        // The ids run from 1 to 27 in the order of the list, so the method at index 0 has id 1.
        EXPECT_EQ(type->methods[i].dispid, static_cast<DISPID>(i + 1));
    }
    const TypeMethod* message = type->Find("SetAdvMessage");
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(message->params.size(), 4u);
    // A record parameter carries its size in bytes in cbRecord, so a changed structure size would
    // be caught here.
    EXPECT_EQ(message->params[0].vt, VT_RECORD);
    EXPECT_EQ(message->params[0].cbRecord, 500u);
    EXPECT_EQ(message->params[1].vt, VT_I2);
    EXPECT_EQ(message->params[2].cbRecord, 100u);
    EXPECT_EQ(type->Find("AddPerson")->params[0].cbRecord, 284u);
    EXPECT_EQ(type->Find("AddRoomInfo")->params[2].vt, VT_BYREF | VT_I2);
    ASSERT_EQ(library->GetCoclasses().size(), 1u);
    EXPECT_EQ(library->GetCoclasses()[0].source, "_IStartGameEvents");
    // Find is used here with a dispatch id, where the calls above look up by name.
    EXPECT_EQ(library->FindInterface("_IStartGameEvents")->Find(1)->name, "AgreeOrNot");
}

TEST(TypeLib, ABadLineIsNamed) {
    int bad = 0;
    EXPECT_FALSE(
        CTypeLib::Parse("record R 4\ninterface I {00000000-0000-0000-0000-000000000001}\n"
                        "method 1 M R* r, float f\n",
                        &bad));
    EXPECT_EQ(bad, 3);
    EXPECT_FALSE(CTypeLib::Parse("method 1 M\n", &bad)) << "a method outside an interface";
    EXPECT_EQ(bad, 1);
    EXPECT_FALSE(CTypeLib::Parse("interface I {0-0}\n", &bad));
}

TEST(Guid, TextRoundTripsAndRefusesOtherShapes) {
    GUID guid{};
    // Lower case digits are accepted on the way in, while the text written back is all upper case.
    ASSERT_TRUE(GuidFromText("{4652b49a-C640-431F-A6B8-EC584D5B3968}", &guid));
    EXPECT_EQ(GuidToText(guid), "{4652B49A-C640-431F-A6B8-EC584D5B3968}");
    EXPECT_EQ(guid.Data4[7], 0x68);
    // Refused for its missing braces; the next one has them but ends in G, which is no hex digit.
    EXPECT_FALSE(GuidFromText("4652B49A-C640-431F-A6B8-EC584D5B3968", &guid));
    EXPECT_FALSE(GuidFromText("{4652B49A-C640-431F-A6B8-EC584D5B396G}", &guid));
}

TEST(ServerModule, MakesOnlyItsOwnClassesAndCountsTheirLocks) {
    // Static for the creation function, which captures nothing; counted from 0 on every run.
    static int made;
    made = 0;
    static const CLSID served{0xABCDEF01, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    // The row of null pointers ends the map. The creation function uses the comma operator: it
    // counts the call in made, then returns the new object.
    static const ObjectMapEntry map[] = {
        {&served, "Test.Served", [] { return static_cast<IUnknown*>(++made, new COwner); }, nullptr},
        {nullptr, nullptr, nullptr, nullptr}};
    CServerModule& module = CServerModule::Instance();
    module.Init(map, nullptr);
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(served, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
              E_NOINTERFACE)
        << "the owner answers for no interface";
    // The object was created before it was asked for the interface, so made is 1 even though the
    // call failed.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(CoCreateInstance(kEvents, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(module.RegisterClassObjects(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE), E_INVALIDARG);

    CClassFactory* factory = new CClassFactory(map[0].create);
    // The factory passes itself as the outer object merely to have one that is not null; any
    // request for aggregation is refused.
    EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, reinterpret_cast<void**>(&object)),
              CLASS_E_NOAGGREGATION);
    // Compared against the count found here, not against 0, because locks may already be held
    // elsewhere in the process.
    const LONG locks = module.GetLockCount();
    module.m_bActivity = false;
    factory->LockServer(TRUE);
    EXPECT_EQ(module.GetLockCount(), locks + 1);
    factory->LockServer(FALSE);
    EXPECT_EQ(module.GetLockCount(), locks);
    // The flag was cleared above. Unlocking sets it again only when that brings the count down to
    // 0; if other locks remain, it stays false.
    EXPECT_EQ(module.m_bActivity, locks == 0);
    factory->Release();
    module.Term();
}

}  // namespace
