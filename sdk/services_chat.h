#pragma once
// The team chat service's web methods "chat.postMessage" (a URL-encoded form) and
// "files.upload" (a multipart form), reached over HTTP at the base address of the setting
// "chat_api_url" (engine::Secrets; empty: every call fails at once). Answers come on the main
// thread. The record keeps what was asked with the "token" field's value blanked out.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

using ChatForm = std::vector<std::pair<std::string, std::string>>;

struct ChatFile {
    std::string fieldName = "file";
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct ChatAnswer {
    std::string error;  // transport failure or HTTP error status; empty when the call went through
    std::string text;   // the answer's body
};

class ChatService {
  public:
    using Done = std::function<void(const ChatAnswer&)>;
    virtual ~ChatService() = default;
    static ChatService& Instance();
    static void SetInstance(std::unique_ptr<ChatService> service);

    virtual void PostMessage(const ChatForm& form, Done done) = 0;
    virtual void UploadFile(const ChatForm& form, const ChatFile& file, Done done) = 0;
};

class HttpChatService : public ChatService {
  public:
    struct Call {
        std::string method;  // "chat.postMessage" or "files.upload"
        ChatForm form;       // "token" shown as "***"
        std::string fileName;
        size_t fileBytes = 0;
    };

    void PostMessage(const ChatForm& form, Done done) override;
    void UploadFile(const ChatForm& form, const ChatFile& file, Done done) override;
    const std::vector<Call>& calls() const { return calls_; }

    // Form encodings (exposed for tests).
    static std::string UrlEncode(const std::string& text);
    static std::string EncodeForm(const ChatForm& form);
    static std::string EncodeMultipart(const ChatForm& form, const ChatFile& file,
                                       const std::string& boundary);

  private:
    void Send(const std::string& method, std::string body, std::string contentType, Done done);
    void Record(const std::string& method, const ChatForm& form, const ChatFile* file);
    std::vector<Call> calls_;
};

}  // namespace sdk
