#pragma once
// What the receivable-title screens ask of screens that live in other areas (the billing desk's
// manual invoice detail, the invoiced-notes panel, the stand-alone invoice screen, the boleto
// forms). Those areas fill these hooks when their screens open and clear them when they close;
// an empty hook means the screen is not open (or the area is not built).
#include <QString>

#include <functional>
#include <optional>

class TF_Titulo_Receber_Novo_Detalhe;

namespace receivables {

// The invoice a saved title is linked to.
struct NotaVinculo {
    qint64 sequencialNotaSaida = 0;
    qint64 sequencialPedido = 0;  // 0: no order
};

struct ContextoTitulos {
    // F_Faturamento_Nota_Saida is assigned: titles of origin "F" may be inserted and their value
    // edited.
    std::function<bool()> faturamentoNotaSaidaAberto;
    // F_Nota_Faturada is assigned: the current invoice of its Q_Nota_Fiscal.
    std::function<std::optional<NotaVinculo>()> notaFaturadaAtual;
    // F_Nota_Avulsa is assigned: the current invoice of its Q_Nota_Saida (no order).
    std::function<std::optional<NotaVinculo>()> notaAvulsaAtual;
    // The goods-return wizard has the list open to enter a title inside the return
    // (titulo_devolucao): the editor saves without a transaction of its own and closes without
    // questions; the wizard commits or rolls back the whole return.
    std::function<bool()> tituloDevolucao;
};

// True while a goods return has the title list open (ContextoTitulos::tituloDevolucao).
bool TituloDevolucao();

// The hooks in force (one per library: the screens run on the user-interface thread).
ContextoTitulos &Contexto();

// The boleto actions of the title editor's boleto tab ("Visualiza", "Envia", "Atualizar",
// "Substituir", "Complementar") and of the list's "&Boleto" button, supplied by the boleto area.
// Without them the buttons say so (kSemAcoesBoleto) and do nothing else.
class AcoesBoleto {
public:
    virtual ~AcoesBoleto() = default;
    // `acao`: the editor's "Visualiza", "Envia", "Atualizar", "Substituir", "Complementar"; from the
    // list's "&Boleto": "Lote" (boletos of the marked titles without one; the list's BoletosNovos
    // counts them), "DialogoBoleto" and "ImprimeGerado" (the boleto dialog, or the stored boleto, of
    // the list's current title) and "DivergenciaHomologacao" (the divergence report). An exception
    // raised for one title of the list is recorded as that title's inconsistency.
    virtual void Executa(const QString &acao, TF_Titulo_Receber_Novo_Detalhe &editor) = 0;
};
void DefineAcoesBoleto(AcoesBoleto *acoes);  // nullptr: none
AcoesBoleto *AcoesBoletoDefinidas();
extern const char *const kSemAcoesBoleto;

}  // namespace receivables
