#include "GUINewProfileWindowBase.h"

#include "ProfileManagerBase.h"

namespace GameFramework {

GUINewProfileWindowBase::GUINewProfileWindowBase(ProfileManagerBase* profiles) : m_profiles(profiles) {}

GUINewProfileWindowBase::~GUINewProfileWindowBase() = default;

void GUINewProfileWindowBase::Update()
{
    m_result = RequestNone;
}

void GUINewProfileWindowBase::Open(std::int32_t /*clear*/) {}

void GUINewProfileWindowBase::Close() {}

WindowRequest GUINewProfileWindowBase::CreateProfile(const std::u16string& name)
{
    if (m_profiles->FindProfile(name))
        return RequestNameTaken;
    ProfileBase* const profile = m_profiles->AddProfile(name);
    if (!profile)
        return RequestNone;
    m_profiles->ChooseCurrent(profile);
    return RequestProfiles;
}

} // namespace GameFramework
