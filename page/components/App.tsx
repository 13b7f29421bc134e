/** The application's root component. */
export function App() {
  return (
    <main className="boot-screen" data-ready="true">
      <h1 className="boot-screen-title">Tessaline</h1>
    </main>
  );
}
