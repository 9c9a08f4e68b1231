#include "UI/AnimBlockUI.h"

#include "engine/Scene/GameObject.h"

void AnimBlockUI::SetShowStop(bool isShowStop)
{
    if (stopButton)
        stopButton->gameObject().SetActive(isShowStop);
}
