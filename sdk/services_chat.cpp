/*
 * Turns chat calls into HTTP POST requests and hands the reply to the caller's callback.
 * PostMessage and UploadFile each record the call, encode the body in their own format and pass it
 * to the shared Send, which builds the address and translates the response into a ChatAnswer. The
 * active service sits in Slot and can be swapped through SetInstance.
 */
#include "sdk/services_chat.h"

#include <random>

#include "engine/core/reset_registry.h"
#include "engine/core/secrets.h"
#include "engine/net/http.h"

namespace sdk {

namespace {
std::unique_ptr<ChatService>& Slot() {
    static std::unique_ptr<ChatService> s;
    return s;
}
// The separator must not occur inside any part of the body; 24 random hex digits make a clash very
// unlikely.
std::string Boundary() {
    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    std::string b = "----chatform";
    for (int i = 0; i < 24; ++i) b += hex[rd() % 16];
    return b;
}
}  // namespace

ChatService& ChatService::Instance() {
    if (!Slot()) Slot() = std::make_unique<HttpChatService>();
    return *Slot();
}
// The previous service is destroyed here. Passing null makes the next Instance() create an
// HttpChatService.
void ChatService::SetInstance(std::unique_ptr<ChatService> service) {
    Slot() = std::move(service);
}

std::string HttpChatService::UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would give a negative
    // index into hex. The UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpChatService::EncodeForm(const ChatForm& form) {
    std::string body;
    for (const auto& [k, v] : form) {
        // An empty body means no pair has been written, since even an empty pair adds "=". The
        // pairs a="1 2" and b="" give "a=1+2&b=".
        if (!body.empty()) body += '&';
        body += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return body;
}

// Values and file bytes go in unencoded, each part opened by the boundary line. The boundary must
// be the same string as in the Content-Type header, or the receiver cannot split the body.
std::string HttpChatService::EncodeMultipart(const ChatForm& form, const ChatFile& file,
                                             const std::string& boundary) {
    std::string body;
    for (const auto& [k, v] : form) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + k + "\"\r\n\r\n";
        body += v + "\r\n";
    }
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + file.fieldName + "\"; filename=\"" + file.fileName +
            "\"\r\n";
    body += "Content-Type: " + file.contentType + "\r\n\r\n";
    body += file.bytes + "\r\n";
    body += "--" + boundary + "--\r\n";
    return body;
}

void HttpChatService::Record(const std::string& method, const ChatForm& form, const ChatFile* file) {
    Call c;
    c.method = method;
    // Masks the copy kept in the record; the body that is sent is encoded from the original form.
    for (const auto& [k, v] : form) c.form.emplace_back(k, k == "token" ? "***" : v);
    if (file) {
        c.fileName = file->fileName;
        c.fileBytes = file->bytes.size();
    }
    calls_.push_back(std::move(c));
}

void HttpChatService::Send(const std::string& method, std::string body, std::string contentType, Done done) {
    std::string base = engine::Secrets::Get("chat_api_url");
    engine::HttpRequest r;
    r.method = "POST";
    r.url = base.empty() ? "" : base + "/api/" + method;
    r.headers.emplace_back("Content-Type", std::move(contentType));
    r.body = std::move(body);
    // Captures only the callback, not this, so the service may be replaced while a request is
    // pending.
    engine::Http::SendAsync(std::move(r), [done](const engine::HttpResponse& res) {
        ChatAnswer a;
        // A transport error wins over the status. The body is passed on in both failure cases, so
        // a caller can read what came with "HTTP 404".
        if (!res.error.empty())
            a.error = res.error;
        else if (!res.ok())
            a.error = "HTTP " + std::to_string(res.status);
        a.text = res.body;
        if (done) done(a);
    });
}

void HttpChatService::PostMessage(const ChatForm& form, Done done) {
    // Recorded before sending, so failed calls are in the record too.
    Record("chat.postMessage", form, nullptr);
    Send("chat.postMessage", EncodeForm(form), "application/x-www-form-urlencoded", std::move(done));
}

void HttpChatService::UploadFile(const ChatForm& form, const ChatFile& file, Done done) {
    Record("files.upload", form, &file);
    std::string boundary = Boundary();
    Send("files.upload", EncodeMultipart(form, file, boundary), "multipart/form-data; boundary=" + boundary,
         std::move(done));
}

namespace {
const engine::RegisteredReset kReset{"sdk::ChatService", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
