export interface ProposalBoxProps {
  readonly heading: string;
  readonly proposal: string;
}

/** The proposed source, in a fixed-width font with its line breaks kept. */
export function ProposalBox({ heading, proposal }: ProposalBoxProps) {
  return (
    <section className="ai-proposal">
      <h3 className="ai-proposal-heading">{heading}</h3>
      <pre className="ai-proposal-code">{proposal}</pre>
    </section>
  );
}
