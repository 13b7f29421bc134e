/** The first-run screen that connects an AI provider. */

export { Onboarding, type OnboardingProps } from "./Onboarding";
