#include "hud/ProgressBar.h"

namespace lumvale {

void ProgressBar::SetValue(float value)
{
    if (!fill)
        return;
    fill->SetAnchors({ 0, fill->AnchorMin().y }, { value, fill->AnchorMax().y });
}

float ProgressBar::GetValue() const
{
    return fill ? fill->AnchorMax().x : 0.0f;
}

} // namespace lumvale
