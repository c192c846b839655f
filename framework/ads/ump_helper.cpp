/*
 * Runs the consent step as a chain of callbacks: `RunUMPProc` calls `Init`, which updates the
 * consent information, and then shows the form if ads cannot be requested yet. Each branch writes
 * the marker before it calls back. The branches share `gIsInited`, which a successful update sets
 * and without which `CanRequestAds` refuses to answer. Each step is also appended to an in-memory
 * trace.
 */
#include "framework/ads/ump_helper.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/secrets.h"
#include "framework/profile/file_save_util.h"
#include "framework/statics/build_setting.h"

namespace Orbisk::Ads {

using engine::Log;
using sdk::ConsentStatus;

namespace {
// Lives in process memory only, so each launch has to run the update again before consent can be
// read.
bool gIsInited = false;
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
std::vector<UMPHelper::EFunnelType>& Trace() {
    static std::vector<UMPHelper::EFunnelType> t;
    return t;
}
Orbisk::Util::LogClassPrinter& Printer() {
    static Orbisk::Util::LogClassPrinter p("UMPHelper", "#9932cc");
    return p;
}
sdk::ConsentSdk& Sdk() {
    return sdk::ConsentSdk::Instance();
}
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// The marker is saved before `done` runs, so whatever the callback starts comes after the save.
void FinishStep(const std::function<void()>& done) {
    UMPHelper::MarkedAsNotFirst();
    if (done) done();
}
}  // namespace

// Before a successful update the left operand is false, and the SDK is not asked at all.
bool ConsentAllowsPersonalisedAds() {
    return gIsInited && Sdk().PersonalisedAdsAllowed();
}

bool UMPHelper::IsInited() {
    return gIsInited;
}
void UMPHelper::SetIsInited(bool v) {
    gIsInited = v;
}
void UMPHelper::SendFunnelEvent(EFunnelType t) {
    Trace().push_back(t);
}
const std::vector<UMPHelper::EFunnelType>& UMPHelper::FunnelTrace() {
    return Trace();
}
void UMPHelper::ResetForTests() {
    gIsInited = false;
    Trace().clear();
}

// Needs a successful `Init`; before it, the call logs an error and answers false. `Required` and
// `Unknown` both count as no.
bool UMPHelper::CanRequestAds() {
    if (!gIsInited) {
        Log::Error(
            "[Orbisk.UMPHelper.CanRequestAds] You must first initialize the UMPHelper class and then use the "
            "features.");
        return false;
    }
    ConsentStatus s = Sdk().status();
    return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

// Reads the SDK status directly, without the `gIsInited` check that `CanRequestAds` makes.
bool UMPHelper::IsNotRequiredStatus() {
    return Sdk().status() == ConsentStatus::NotRequired;
}

// First means that the marker file loads as empty text, so what `MarkedAsNotFirst` writes matters
// only in not being empty.
bool UMPHelper::IsFirst() {
    return Orbisk::Core::FileSaveUtil::Load(SAVE_FILE_NAME, true, true).empty();
}

void UMPHelper::MarkedAsNotFirst() {
    Orbisk::Core::FileSaveUtil::Save(SAVE_FILE_NAME, "notfirst", true, true);
}

// Ends in one of three ways: the update failed, ads can be requested at once, or the form was
// dealt with. With consent already obtained, a first run traces 0100, 0110, 0111, 0113, 0200, 0220
// and 0221_obtained; once inited, 0110 to 0113 are skipped.
void UMPHelper::RunUMPProc(std::function<void()> doneCallback) {
    auto& f = *Printer().GetFuncPrinter("RunUMPProc");
    f.Begin("");
    f.Call("Init", "");
    SendFunnelEvent(EFunnelType::ump_0100_call_init);
    // The lambda owns a copy of `doneCallback` and fetches its printer again, because it may run
    // after this function has returned.
    Init([doneCallback](bool result) {
        auto& fp = *Printer().GetFuncPrinter("RunUMPProc");
        fp.Callback("Init", std::string("Result: ") + TrueFalse(result) +
                                ",  consentStatus: " + sdk::ConsentStatusName(Sdk().status()));
        SendFunnelEvent(EFunnelType::ump_0200_callback_init);
        // A failed update still finishes the step, so the caller goes on with `gIsInited` false
        // and ads not personalised.
        if (!result) {
            SendFunnelEvent(EFunnelType::ump_0210_failed_init);
            FinishStep(doneCallback);
            return;
        }
        // The update has succeeded here, so false means that the status is `Required` or
        // `Unknown`, not that initialisation is lacking.
        if (!CanRequestAds()) {
            fp.Call("LoadAndShowConsentFormIfRequired", "");
            SendFunnelEvent(EFunnelType::ump_0300_call_showpopup);
            LoadAndShowConsentFormIfRequired([doneCallback](std::optional<sdk::FormError> error) {
                auto& fd = *Printer().GetFuncPrinter("RunUMPProc");
                fd.Callback("LoadAndShowConsentFormIfRequired", "");
                SendFunnelEvent(EFunnelType::ump_0310_callback_shopopup);
                if (error) {
                    SendFunnelEvent(EFunnelType::ump_0320_haserror);
                    fd.Error("Failed to load or show consent form");
                } else {
                    SendFunnelEvent(EFunnelType::ump_0330_isok);
                    // The status is read again after the form closes, since the user's answer may
                    // have changed it.
                    switch (Sdk().status()) {
                        case ConsentStatus::Unknown:
                            SendFunnelEvent(EFunnelType::ump_0331_unknown);
                            break;
                        case ConsentStatus::NotRequired:
                            SendFunnelEvent(EFunnelType::ump_0331_notrequired);
                            break;
                        case ConsentStatus::Required:
                            SendFunnelEvent(EFunnelType::ump_0331_required);
                            break;
                        case ConsentStatus::Obtained:
                            SendFunnelEvent(EFunnelType::ump_0331_obtained);
                            break;
                    }
                    fd.Log(std::string("consentStatus: ") + sdk::ConsentStatusName(Sdk().status()));
                }
                // Shared by the error and the success branch: a form that cannot be loaded must
                // not hold up the caller.
                MarkedAsNotFirst();
                fd.Log("LoadAndShowConsentFormIfRequired. Done");
                if (doneCallback) doneCallback();
            });
            return;
        }
        SendFunnelEvent(EFunnelType::ump_0220_canrequestads);
        // `CanRequestAds` has just passed, so `NotRequired` or `Obtained` is the normal case; the
        // other labels complete the enum.
        switch (Sdk().status()) {
            case ConsentStatus::Unknown:
                SendFunnelEvent(EFunnelType::ump_0221_unknown);
                break;
            case ConsentStatus::NotRequired:
                SendFunnelEvent(EFunnelType::ump_0221_notrequired);
                break;
            case ConsentStatus::Required:
                SendFunnelEvent(EFunnelType::ump_0221_required);
                break;
            case ConsentStatus::Obtained:
                SendFunnelEvent(EFunnelType::ump_0221_obtained);
                break;
        }
        FinishStep(doneCallback);
    });
    f.End("");
}

// Once inited, a further call makes no request and calls back with true before returning, so
// callers must accept a synchronous callback.
void UMPHelper::Init(std::function<void(bool)> doneCallback) {
    auto& f = *Printer().GetFuncPrinter("Init");
    f.Begin("");
    if (gIsInited) {
        f.Stop("Already inited");
        if (doneCallback) doneCallback(true);
        return;
    }
    sdk::ConsentRequestParameters params;
    if (Orbisk::BuildTools::BuildSetting::IS_DEV()) {
        // Development builds reset the SDK before the update and ask for EEA geography, so the
        // consent form can be exercised repeatedly.
        Sdk().Reset();
        f.Proc("FOR DEV");
        params.tagForUnderAgeOfConsent = false;
        params.debugGeography = sdk::DebugGeography::EEA;
        std::string device = engine::Secrets::Get("consent_test_device_id");
        // With no device configured, the list stays empty instead of holding an empty id.
        if (!device.empty()) params.testDeviceHashedIds.push_back(device);
    } else {
        f.Proc("FOR RELEASE");
    }
    f.Call("ConsentInformation.Update", "");
    SendFunnelEvent(EFunnelType::ump_0110_call_update);
    Sdk().Update(params, [doneCallback](std::optional<sdk::FormError> error) {
        Printer().GetFuncPrinter("Init")->Callback("ConsentInformation.Update", "");
        SendFunnelEvent(EFunnelType::ump_0111_callback_update);
        if (error) {
            // This one message is kept out of the error log, but it still counts as a failure: the
            // event is traced and the callback gets false.
            if (error->message.find("Failed to read publisher's account configuration") == std::string::npos)
                Log::Error("[Orbisk.UMPHelper.UpdateConsentStatus] Failed to get the consent info: " +
                           error->message);
            SendFunnelEvent(EFunnelType::ump_0112_update_haserror);
            if (doneCallback) doneCallback(false);
            return;
        }
        SendFunnelEvent(EFunnelType::ump_0113_done_update);
        // Must be set before the callback, because `RunUMPProc` calls `CanRequestAds` from there
        // and would get false for every status.
        gIsInited = true;
        if (doneCallback) doneCallback(true);
    });
    f.End("");
}

// `onDismissed` gets `nullopt` when no form is needed, an error when loading fails, and otherwise
// whatever the form passes on closing.
void UMPHelper::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<sdk::FormError>)> onDismissed) {
    auto& f = *Printer().GetFuncPrinter("LoadAndShowConsentFormIfRequired");
    f.Begin("");
    if (CanRequestAds()) {
        f.Stop("true == canRequestAds");
        if (onDismissed) onDismissed(std::nullopt);
        return;
    }
    f.Call("ConsentForm.Load", "");
    Sdk().LoadForm(
        [onDismissed](std::shared_ptr<sdk::ConsentForm> form, std::optional<sdk::FormError> error) {
            Printer().GetFuncPrinter("LoadAndShowConsentFormIfRequired")->Callback("ConsentForm.Load", "");
            // A null form without an error is turned into error -1, since passing `nullopt` on
            // would look like success to the caller.
            if (error || !form) {
                Log::Info("[Orbisk.UMPHelper.LoadAndShowConsentFormIfRequired] Failed to load the form: " +
                          (error ? error->message : std::string("no form")));
                if (onDismissed)
                    onDismissed(error ? error : std::optional<sdk::FormError>(sdk::FormError{-1, "no form"}));
                return;
            }
            form->Show(onDismissed);
        });
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Ads::UMPHelper", &UMPHelper::ResetForTests};
}  // namespace

}  // namespace Orbisk::Ads
