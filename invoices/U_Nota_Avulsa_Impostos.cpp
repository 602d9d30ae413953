#include "U_Nota_Avulsa_Impostos.h"

#include "Math.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "Rotinas.h"

#include <cmath>

namespace nota_avulsa {

double Truncar(double Valor)
{
    const double fracao = Valor - Int(Valor);
    const double inteiro = Valor - fracao;
    const double x = fracao * 100 + 0.0001;
    const qint16 centavos = static_cast<qint16>(Trunc(x));
    const qint64 terceira = static_cast<qint64>(Int(Frac(x) * 10));
    double resultado = inteiro + centavos / 100.0;
    if (terceira >= 5)
        resultado += 0.01;
    return RoundTo(resultado, -2);  // the sum of a whole and cents, without binary residue
}

double RedondaValores(int Casas, double Vr) { return RoundTo(Vr, -Casas); }

int CasasValorPais(int codigoPaisEmpresa, int codigoIndice, int moedaNacional)
{
    return codigoPaisEmpresa == 5860 && codigoIndice == moedaNacional ? 0 : 2;
}

double ArredondaValorPais(double valor, int casas) { return SimpleRoundTo(valor, -casas); }

namespace {
// The discount pair over the total G: the one typed last (campo "VALOR" or "PERC") decides the
// other; neither typed: no discount.
void ParDesconto(const QString &campo, double G, double &P, double &D)
{
    if (campo == QLatin1String("VALOR")) {
        P = D > 0 && G != 0 ? D * 100 / G : 0;
        if (G == 0)
            D = 0;  // no total: nothing to discount
    } else if (campo == QLatin1String("PERC")) {
        D = P > 0 ? P * G / 100 : 0;
    } else {
        P = D = 0;
    }
}
}  // namespace

void CalculaValorUnitario(TLinhaPorTotal &l)
{
    const double T = l.valorTotal;
    ParDesconto(l.campoDesconto, T, l.descontoPercentual, l.descontoValor);
    const double D = l.descontoValor;
    const double totalProdutos = l.totalProdutosNota != 0 ? l.totalProdutosNota : T;
    const double S = T != 0 && totalProdutos != 0 ? T * 100 / totalProdutos : 0;
    const double E = l.despesasNota * S / 100;
    const double A = D + T - E;
    if (l.ramoAtividade == QLatin1String("AGRI") || l.unidade.toUpper() != QLatin1String("KG")) {
        if (l.quantidade != 0)
            l.valorUnitario = A / l.quantidade;
    } else if (l.peso != 0) {
        l.valorUnitario = Truncar(A / l.peso);
    }
    if (l.ipi != 0)
        l.ipiValor = A * l.ipi / 100;
    l.despesasAcessorias = E;
}

void CalculaValorTotal(TLinha &l)
{
    // Gross total.
    if (l.ramoAtividade == QLatin1String("AGRI"))
        l.valorTotal = l.quantidade * l.valorUnitario;
    else if (l.unidade.toUpper() == QLatin1String("KG"))
        l.valorTotal = Truncar(l.peso * l.valorUnitario);
    else
        l.valorTotal = l.quantidade * l.valorUnitario;
    const double G = l.valorTotal;

    // Discount pair, the other one derived from the one typed last.
    ParDesconto(l.campoDesconto, G, l.descontoPercentual, l.descontoValor);
    const double D = l.descontoValor;

    const double N = G - D;
    double totalProdutos = l.totalProdutosNota + N - G;
    if (totalProdutos == 0)
        totalProdutos = G;
    const double S = N != 0 && totalProdutos != 0 ? 100 * N / totalProdutos : 0;
    const double E = l.despesasNota * S / 100;
    const double F = l.frete;
    const double I = l.ipi != 0 ? l.ipi / 100 * (G + E + F - D) : l.ipiValor;
    l.valorTotal = l.notaComCupom ? G : N;

    const double W = N + E + F + (l.ipiNaBaseIcms ? I : 0);
    const double R = RedondaValores(2, W * l.reducaoBaseIcms / 100);
    if (!l.notaComplementar) {
        l.baseCalculoIpi = G + E + F - D;
        l.ipiValor = I;
        l.baseCheia = W;
        l.baseCalculoIcms = W - R;
        l.valorIcms = l.baseCalculoIcms * l.icms / 100;
        // PIS and COFINS fall on the revenue billed, what the invoice charges the buyer: the
        // expenses and the freight charged on it included (Leis 10.637/2002 and 10.833/2003 art.
        // 1º; DL 1.598/77 art. 12; Solução de Consulta Cosit 130/2018); the IPI is not the
        // seller's revenue.
        l.baseCalculoPis = N + E + F;
        l.valorPis = l.baseCalculoPis * l.aliquotaPis / 100;
        l.baseCalculoCofins = N + E + F;
        l.valorCofins = l.baseCalculoCofins * l.aliquotaCofins / 100;
        // The destination base follows a changed quantity, weight or price: the full base, for a
        // registered contributor buying as end consumer with the destination's tax inside it.
        if ((l.baseDestino > 0 || l.aliquotaInternaDestino > 0) && l.quantidadeMudou) {
            l.baseDestino = W;
            if (l.contribuinteConsumidorFinal) {
                const double divisor = 1 - (l.aliquotaInternaDestino + l.percentualCombatePobreza) / 100;
                l.baseDestino = divisor != 0 ? (l.baseDestino - l.valorIcms) / divisor : 0;
            }
        }
        if (l.icmsDiferido > 0)
            l.valorIcms = (1 - l.icmsDiferido / 100) * l.valorIcms;
    }
    if (l.icms == 0) {
        l.valorIcms = 0;
        l.baseCalculoIcms = ArredondaValorPais(W - R, l.casasPais);
        l.baseCheia = W;
    } else if (!l.notaComplementar || G > 0) {
        const double V = l.ivaIncluso ? ArredondaValorPais((W - R) * l.icms / 100, l.casasPais) : 0;
        l.baseCalculoIcms = ArredondaValorPais(W - R - V, l.casasPais);
        l.valorIcms = ArredondaValorPais((W - R) * l.icms / 100, l.casasPais);
        if (l.icmsDiferido > 0)
            l.valorIcms = (1 - l.icmsDiferido / 100) * l.valorIcms;
        l.baseCheia = W;
    }

    // PIS/COFINS bases less the ICMS and the poverty fund, on the bases computed here only: the
    // kept bases of a complementary invoice had it taken out when they were typed.
    if (!l.notaComplementar)
        DeduzIcmsBasesPisCofins(l);
    l.despesasAcessorias = E;
}

void DeduzIcmsBasesPisCofins(TLinha &l)
{
    const double deducaoPis = (l.deduzIcmsPis ? l.valorIcms : 0) + (l.deduzFecpPis ? l.valorCombatePobreza : 0);
    if (deducaoPis > 0) {
        l.baseCalculoPis -= deducaoPis;
        l.valorPis = l.baseCalculoPis * l.aliquotaPis / 100;
    }
    const double deducaoCofins =
        (l.deduzIcmsCofins ? l.valorIcms : 0) + (l.deduzFecpCofins ? l.valorCombatePobreza : 0);
    if (deducaoCofins > 0) {
        l.baseCalculoCofins -= deducaoCofins;
        l.valorCofins = l.baseCalculoCofins * l.aliquotaCofins / 100;
    }
}

bool IpiNaBaseIcms(int cfop, int indicador, bool consumidorFinal)
{
    if (indicador != 1 || consumidorFinal)
        return true;
    const int operacao = cfop % 1000;
    const bool revendaOuIndustrializacao = (operacao >= 101 && operacao <= 125 && operacao != 107 && operacao != 108) ||
                                           (operacao >= 151 && operacao <= 156) || (operacao >= 401 && operacao <= 405);
    return !revendaOuIndustrializacao;
}

void CalculaDifal(TDifal &d)
{
    char forma = d.formaGrupo;
    d.avisoGrupoSemDifal = false;
    if (d.percentualPartilha <= 0)
        d.percentualPartilha = 100;
    if (d.aliquotaInternaDestino <= 0 || d.icms <= 0) {
        d.valorRemetente = d.valorDestino = d.valorCombatePobreza = 0;
        d.forma = 'N';
        return;
    }
    if (d.percentualCombatePobreza <= 0)
        d.percentualCombatePobreza = 0;
    d.aliquotaInter = d.icms;
    // A final consumer who pays no ICMS owes the destination's share on the base its ICMS group
    // row gives (the double base where the destination's law asks for it, the single one
    // otherwise); a payer who consumes the goods, on the row's base when it gives one.
    const bool contribuinteConsumidor = d.indicador == 1 && d.consumidorFinal;
    if (d.naoContribuinte)
        forma = forma == 'D' ? 'D' : 'U';
    else if (!contribuinteConsumidor || (forma != 'U' && forma != 'D'))
        forma = 'N';
    if (forma == 'N' || d.aliquotaInternaDestino >= 100) {
        // No method (or a destination rate of 100 % or more, which has no base): nothing due.
        d.baseDestino = d.valorDestino = d.valorRemetente = d.valorCombatePobreza = 0;
        if (d.formaGrupo == 'N' || d.formaGrupo == '\0')
            d.avisoGrupoSemDifal = !d.naoContribuinte;
        d.forma = 'N';
        return;
    }
    // The amounts: the one rule billing computes them by. The operation value of the double base
    // is the line total with the IPI, the accessory expenses and the freight charged.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT forma, fundo, base, valor_fundo, valor_destino, valor_remetente"
                                 " FROM erp_ven.pkg_nota_saida__difal(:FORMA, :INTERNA, :FUNDO, :REDUCAO, :INTER, :BASE,"
                                 " :ICMS, :VALOR, :PARTILHA)"));
    q.ParamByName(QStringLiteral("FORMA"))->SetAsString(QString(QLatin1Char(forma)));
    const std::pair<const char *, double> valores[] = {
        {"INTERNA", d.aliquotaInternaDestino}, {"FUNDO", d.percentualCombatePobreza}, {"REDUCAO", d.reducaoDestino},
        {"INTER", d.aliquotaInter},            {"BASE", d.baseCalculoIcms},            {"ICMS", d.valorIcms},
        {"VALOR", d.valorTotal + d.ipi + d.despesas + d.frete}, {"PARTILHA", d.percentualPartilha}};
    for (const auto &[nome, valor] : valores)
        q.ParamByName(QString::fromLatin1(nome))->SetAsCurrency(valor);
    q.Open();
    d.baseDestino = q.FieldByName(QStringLiteral("base"))->AsFloat();
    d.percentualCombatePobreza = q.FieldByName(QStringLiteral("fundo"))->AsFloat();
    d.valorCombatePobreza = q.FieldByName(QStringLiteral("valor_fundo"))->AsFloat();
    d.valorDestino = q.FieldByName(QStringLiteral("valor_destino"))->AsFloat();
    d.valorRemetente = q.FieldByName(QStringLiteral("valor_remetente"))->AsFloat();
    d.forma = d.valorDestino == 0 ? 'N' : forma;
}

void CalculaDesoneracao(TDesoneracao &d)
{
    if (d.valorTotal <= 0)
        return;
    AplicaDesoneracaoBeneficio(d);
}

void AplicaDesoneracaoBeneficio(TDesoneracao &d)
{
    const double V = d.valorOperacao;
    const double a = d.aliquotaDesoneracao / 100;
    const double r = d.reducaoBaseIcms / 100;
    const bool elegivel = d.exigeBeneficio && d.aliquotaDesoneracao > 0 && d.empresaPossuiBeneficio;
    auto define = [&](double valor) {
        d.valorDesoneracao = valor;
        if (valor > 0) {
            d.motivo = 9;
            d.codigoAjusteLinha = d.codigoAjuste;
        }
    };
    auto limpa = [&] {
        if (d.valorDesoneracao > 0) {
            d.valorDesoneracao = 0;
            d.motivo = 0;
            d.codigoAjusteLinha.clear();
        }
    };
    if (!elegivel) {
        limpa();
        return;
    }
    if (d.possuiResolucao33 != 1)
        return;
    const double simples = V / (1 - a) * a;
    if (d.codigoTipoTributacao == 1) {
        if (d.diferimento == 0 && d.codigoTipoReducao > 0) {
            if (d.reducaoBaseIcms > 0)
                define(V * (1 - a * (1 - r)) / (1 - a) - V);
            else
                limpa();
        } else if (d.diferimento == 1) {
            define(simples);
        } else {
            limpa();
        }
    } else {
        define(simples);
    }
}

void CalculaISS(double aliquotaIss, double valorTotal, double &baseIss, double &valorIss)
{
    baseIss = valorTotal;
    valorIss = aliquotaIss <= 0 ? 0 : aliquotaIss / 100 * valorTotal;
}

void CalculaIcmsSt(TIcmsSt &s)
{
    const double operacao = s.valor + (s.ipiNaBase ? s.ipi : 0) + s.frete + s.seguro + s.despesas - s.desconto;
    const bool ajusta = s.aliquotaInterestadual > 0 && s.aliquotaInterestadual < s.aliquotaInterna && s.aliquotaInterna < 100;
    const double fator = ajusta ? (1 + s.mva / 100) * (1 - s.aliquotaInterestadual / 100) / (1 - s.aliquotaInterna / 100)
                                : 1 + s.mva / 100;
    s.mvaAplicada = (fator - 1) * 100;
    s.base = Arredonda(operacao * fator * (1 - s.reducaoSt / 100), 2);
    s.valorSt = std::max(0.0, Arredonda(s.base * s.aliquotaInterna / 100 - s.icmsProprio, 2));
    s.valorFcpSt = s.percentualFcpSt > 0 ? Arredonda(s.base * s.percentualFcpSt / 100, 2) : 0;
}

void CalculaTotaisNota(const QVector<TItemTotal> &itens, TTotaisNota &t)
{
    double P = 0, D = 0, W = 0, Q = 0, SI = 0, SR = 0, SS = 0, I = 0, T = 0;
    for (const TItemTotal &i : itens) {
        const bool kg = i.unidade == QLatin1String("KG");  // as stored: "kg" is another unit here
        const double bruto = kg ? Truncar(i.peso * i.valorUnitario) : Arredonda(i.quantidade * i.valorUnitario, 2);
        if (t.lancaValorTotal && t.notaComplementar)
            P += i.valorTotal;
        else
            P += bruto;
        if (i.descontoValor > 0)
            D += i.descontoValor;
        else if (i.descontoPercentual > 0)
            D += i.descontoPercentual * bruto / 100;
        W += i.peso;
        Q += i.quantidade;
        if (i.inss > 0) SI += i.valorTotal * i.inss / 100;
        if (i.irrf > 0) SR += i.valorTotal * i.irrf / 100;
        if (i.iss > 0) SS += i.valorTotal * i.iss / 100;
        I += Arredonda(i.ipiValor, 2);  // the line's IPI, after its discount and expense share
        T += i.valorIcmsSt;
    }
    if (itens.isEmpty())
        D = t.descontosNota;  // no item carries the invoice's discount rows
    if (P > 0)
        t.totalProdutos = P;
    else
        P = t.totalProdutos;
    if (I >= 0)
        t.valorIpi = I;
    const double deducaoIss = t.incideIss ? SS : 0;
    const double irrf = Arredonda(SR, 2);  // in cents: 10.00005 is 10.00, which is waived
    double total = irrf > 10.0 ? P + I - irrf - SI - D - deducaoIss : t.valorIpi + P - SI - D - deducaoIss;
    if (T > 0)
        total += T;
    if (t.frete > 0)
        total += t.frete;
    t.valorTotal = t.despesasAcessorias > 0 ? total + t.despesasAcessorias : total;
    if (t.valorTotal < 0)
        t.valorTotal = 0;
    if (D > 0)
        t.descontoValor = D;
    t.peso = W;
    t.quantidade = Q;
    t.valorIcmsSt = T;
}

}  // namespace nota_avulsa
