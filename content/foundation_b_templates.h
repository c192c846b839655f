#pragma once
// Object templates of the foundation library's toast kit ("SimpleToastMessageView").
namespace content {

// Registers the toast templates with engine::Resources.
void RegisterFoundationBTemplates();

}  // namespace content
