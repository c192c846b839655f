#pragma once
// Object templates of the foundation library's UI kit ("SimpleLoadingView").
namespace content {

// Registers the foundation templates with engine::Resources.
void RegisterFoundationTemplates();

}  // namespace content
