#include "CalculoImpostosEntrada.h"

#include "Math.h"
#include "U_Nota_Avulsa_Impostos.h"

#include <algorithm>

namespace erp::incoming {

namespace {
double R2(double x) { return RoundTo(x, -2); }

// The stand-alone invoices' DIFAL of a line, for an entry: the buying company is the contributor
// that consumes the goods, so the double base applies to it as to an end-consumer contributor
// there, and the single base as there to a non-contributor. The origin's ICMS is the interstate
// rate over the operation value, as the supplier highlighted it.
nota_avulsa::TDifal DifalDaEntrada(bool baseUnica, double valorOperacao, double aliquotaInterestadual,
                                   double aliquotaDestino, double reducaoDestino, double percentualPartilha,
                                   double percentualPobreza)
{
    nota_avulsa::TDifal d;
    d.formaGrupo = baseUnica ? 'U' : 'D';
    d.indicador = 1;
    d.consumidorFinal = true;
    d.naoContribuinte = baseUnica;
    d.valorTotal = valorOperacao;
    d.baseCalculoIcms = valorOperacao;
    d.icms = aliquotaInterestadual;
    d.valorIcms = R2(aliquotaInterestadual * valorOperacao / 100);
    d.aliquotaInternaDestino = aliquotaDestino;
    d.reducaoDestino = reducaoDestino;
    d.percentualPartilha = percentualPartilha;
    d.percentualCombatePobreza = percentualPobreza;
    nota_avulsa::CalculaDifal(d);
    return d;
}
}  // namespace

void CalculaDesoneracaoICMS(double &valorIcms, double &valorDesonerado, double base, double aliquota,
                            double aliquotaDesoneracao)
{
    const double U = (base - base * aliquotaDesoneracao / 100) * aliquota / 100;
    const double F = base * aliquota / 100;
    // The two parts add up to the full ICMS to the cent: the relieved part is what the full value
    // keeps beyond the value due, never a second rounding of its own.
    valorIcms = R2(U);
    valorDesonerado = R2(F) - valorIcms;
}

// The entry CFOPs whose purpose takes away the ICMS and IPI credit of the month, by their last
// three digits (the same for entries from the state, 1, from another state, 2, and from abroad, 3),
// each with the rule that takes it away. This is the one list: erp_mat.credito_pela_finalidade
// answers the database's closing, book and taxation lines from the same codes (a test compares them
// over every entry CFOP). Every other entry (resale, industrialisation, a service taxed by the ICMS,
// fuel or energy for them, returns, transfers) keeps the credit its situation gives (LC 87/96 arts.
// 19-20; RIPI art. 226 I).
const TFinalidadeCfop kFinalidadesSemCredito[] = {
    // Use and consumption: no ICMS credit until 2033 (LC 87/96 art. 33 I), no IPI credit (RIPI art.
    // 226 I gives it only for inputs of the industrialisation of taxed products).
    {407, TFinalidadeEntrada::UsoConsumo, "compra de mercadoria para uso ou consumo com ST: LC 87/96 art. 33 I; RIPI art. 226 I"},
    {556, TFinalidadeEntrada::UsoConsumo, "compra de material para uso ou consumo: LC 87/96 art. 33 I; RIPI art. 226 I"},
    {557, TFinalidadeEntrada::UsoConsumo, "transferência de material para uso ou consumo: LC 87/96 art. 33 I; RIPI art. 226 I"},
    // Fuel for the end user: an industrial establishment's fuel is consumed in its production, an
    // input credited as any other (LC 87/96 art. 20; STJ EREsp 1.775.781/SP) and so no use and
    // consumption there (kIndustrialCredita below).
    {653, TFinalidadeEntrada::UsoConsumo, "combustível ou lubrificante para consumidor ou usuário final: LC 87/96 art. 33 I"},
    // Electricity bought by whom the law does not let credit it before 2033 (LC 87/96 art. 33 II):
    // credited only when sold on (x251) or consumed in industrialisation (x252). Under contracted
    // demand (x257, which the CFOP table puts before the rest of the group) an industrial
    // establishment consumes it in its industrialisation and credits it (art. 33 II b).
    {253, TFinalidadeEntrada::UsoConsumo, "energia elétrica por estabelecimento comercial: LC 87/96 art. 33 II"},
    {254, TFinalidadeEntrada::UsoConsumo, "energia elétrica por prestador de serviço de transporte: LC 87/96 art. 33 II"},
    {255, TFinalidadeEntrada::UsoConsumo, "energia elétrica por prestador de serviço de comunicação: LC 87/96 art. 33 II"},
    {256, TFinalidadeEntrada::UsoConsumo, "energia elétrica por produtor rural: LC 87/96 art. 33 II"},
    {257, TFinalidadeEntrada::UsoConsumo, "energia elétrica para consumo por demanda contratada: LC 87/96 art. 33 II"},
    // Communication services: credited only by who renders services of the same kind (x301) until
    // 2033 (LC 87/96 art. 33 IV).
    {302, TFinalidadeEntrada::UsoConsumo, "serviço de comunicação por estabelecimento industrial: LC 87/96 art. 33 IV"},
    {303, TFinalidadeEntrada::UsoConsumo, "serviço de comunicação por estabelecimento comercial: LC 87/96 art. 33 IV"},
    {304, TFinalidadeEntrada::UsoConsumo, "serviço de comunicação por prestador de serviço de transporte: LC 87/96 art. 33 IV"},
    {305, TFinalidadeEntrada::UsoConsumo, "serviço de comunicação por geradora ou distribuidora de energia: LC 87/96 art. 33 IV"},
    {306, TFinalidadeEntrada::UsoConsumo, "serviço de comunicação por produtor rural: LC 87/96 art. 33 IV"},
    // Fixed assets: the ICMS goes to the CIAP in forty-eight instalments (LC 87/96 art. 20 §5º),
    // never as a credit of the month; an asset is no input of industrialisation (RIPI art. 226 I).
    {406, TFinalidadeEntrada::Ativo, "bem do ativo imobilizado com ST: LC 87/96 art. 20 §5º; RIPI art. 226 I"},
    {551, TFinalidadeEntrada::Ativo, "compra de bem do ativo imobilizado: LC 87/96 art. 20 §5º; RIPI art. 226 I"},
    {552, TFinalidadeEntrada::Ativo, "transferência de bem do ativo imobilizado: LC 87/96 art. 20 §5º; RIPI art. 226 I"},
    {553, TFinalidadeEntrada::Ativo, "devolução de venda de bem do ativo imobilizado: LC 87/96 art. 20 §5º"},
    {554, TFinalidadeEntrada::Ativo, "retorno de bem do ativo remetido para uso fora do estabelecimento: LC 87/96 art. 20 §5º"},
    // No credit at all.
    {128, TFinalidadeEntrada::SemCredito,
     "compra para prestação de serviço sujeita ao ISSQN: a prestação seguinte não é tributada pelo ICMS, LC 87/96 art. "
     "20 §3º II; nem é industrialização, RIPI art. 226 I"},
    {555, TFinalidadeEntrada::SemCredito,
     "bem do ativo de terceiro remetido para uso no estabelecimento: não é aquisição do estabelecimento, LC 87/96 art. 20"},
};

// Of the codes above, those whose credit an industrial establishment keeps: the electricity it
// buys under contracted demand (LC 87/96 art. 33 II b) and the fuel it consumes in its production
// (art. 20; STJ EREsp 1.775.781/SP). erp_mat.credito_pela_finalidade holds the same two.
const int kIndustrialCredita[] = {257, 653};

TFinalidadeEntrada FinalidadeEntrada(int cfop, bool industrial)
{
    const int operacao = cfop % 1000;
    if (industrial && std::find(std::begin(kIndustrialCredita), std::end(kIndustrialCredita), operacao) !=
                          std::end(kIndustrialCredita))
        return TFinalidadeEntrada::Comercializacao;
    for (const TFinalidadeCfop &f : kFinalidadesSemCredito)
        if (f.operacao == operacao)
            return f.finalidade;
    return TFinalidadeEntrada::Comercializacao;
}

QList<TFinalidadeCfop> FinalidadesSemCredito(bool industrial)
{
    QList<TFinalidadeCfop> l;
    for (const TFinalidadeCfop &f : kFinalidadesSemCredito)
        if (FinalidadeEntrada(f.operacao, industrial) != TFinalidadeEntrada::Comercializacao)
            l << f;
    return l;
}

bool CreditoPelaFinalidade(int cfop, bool industrial)
{
    return FinalidadeEntrada(cfop, industrial) == TFinalidadeEntrada::Comercializacao;
}

bool CreditaIcmsNoMes(int cfop, bool tributado, bool industrial)
{
    return tributado && CreditoPelaFinalidade(cfop, industrial);
}

bool IpiNaBaseIcmsEntrada(int cfop, bool industrial)
{
    return !CreditoPelaFinalidade(cfop, industrial);
}

int Cfop(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d.toInt();
}

void CalculaIcmsStEntrada(TIcmsStEntrada &e)
{
    nota_avulsa::TIcmsSt s;
    s.valor = e.mercadoria;
    s.ipi = e.ipi;
    s.ipiNaBase = true;
    s.frete = e.frete;
    s.despesas = e.despesas;
    s.desconto = e.desconto;
    s.mva = e.margem;
    s.reducaoSt = e.reducao;
    s.aliquotaInterna = e.aliquotaInterna;
    s.aliquotaInterestadual = e.interestadual ? e.aliquotaIcms : 0;
    s.icmsProprio = e.icmsProprio;
    nota_avulsa::CalculaIcmsSt(s);
    e.base = s.base;
    e.valor = s.valorSt;
    e.diferenca = R2(e.valorDocumento - e.valor);
}

double BaseCreditoPisCofins(double valorAquisicao, double ipiNaoRecuperavel, double icmsAquisicao)
{
    return std::max(0.0, R2(valorAquisicao + ipiNaoRecuperavel - icmsAquisicao));
}

double CalculaDiferencialAliquota(double aliquotaInterna, double aliquotaOrigem)
{
    return std::max(0.0, aliquotaInterna - aliquotaOrigem);
}

bool FormaBaseUnica(const QString &forma) { return forma == QLatin1String("U"); }

bool EntradaImpostoAutomatica(const QString &inicioImpostoEntradaAuto, double ativaNotaEntradaUnificada)
{
    return !inicioImpostoEntradaAuto.trimmed().isEmpty() && ativaNotaEntradaUnificada > 0;
}

int OrdemRegraFormaDifal(const RegraFormaDifal &r, const ItemFormaDifal &i)
{
    if (r.ufOrigem != i.ufOrigem || r.ufDestino != i.ufDestino || r.categoriaEntrada != i.categoriaEntrada)
        return -1;
    if ((r.dataInicial.isValid() && i.dataEntrada < r.dataInicial) ||
        (r.dataFinal.isValid() && i.dataEntrada > r.dataFinal))
        return -1;
    auto casa = [](double regra, double item) { return regra == 0 || item == 0 || regra == item; };
    auto vazioCst = [](const QString &c) { return c.trimmed().isEmpty() || c.trimmed() == QLatin1String("0"); };
    if (!casa(r.naturezaEstabelecimento, i.naturezaEstabelecimento) ||
        !casa(r.enquadramentoEstabelecimento, i.enquadramentoEstabelecimento) ||
        !casa(r.idClassificacaoFiscal, i.idClassificacaoFiscal) || !casa(r.cfop, i.cfop))
        return -1;
    if (!vazioCst(r.cst) && !vazioCst(i.cst) && r.cst.trimmed() != i.cst.trimmed())
        return -1;
    const bool n = r.naturezaEstabelecimento != 0, e = r.enquadramentoEstabelecimento != 0,
               c = r.idClassificacaoFiscal != 0;
    if (n && e && c) return 0;
    if (n && e) return 1;
    if (n && c) return 2;
    if (e && c) return 3;
    if (n) return 4;
    if (c) return 5;
    if (e) return 6;
    return 7;
}

QString BuscaFormaCalculoDifal(const ItemFormaDifal &item, const QVector<RegraFormaDifal> &regras)
{
    if (item.automatico) {
        const RegraFormaDifal *melhor = nullptr;
        int melhorOrdem = 8;
        for (const RegraFormaDifal &r : regras) {
            const int o = OrdemRegraFormaDifal(r, item);
            if (o < 0)
                continue;
            const bool ganha = !melhor || o < melhorOrdem ||
                               (o == melhorOrdem && (r.dataInicial > melhor->dataInicial ||
                                                     (r.dataInicial == melhor->dataInicial && r.id > melhor->id)));
            if (ganha) {
                melhor = &r;
                melhorOrdem = o;
            }
        }
        if (melhor)
            return melhor->forma;
    }
    if (item.formaClassificacaoExcecao)
        return *item.formaClassificacaoExcecao;
    if (item.formaFornecedor)
        return *item.formaFornecedor;
    return QStringLiteral("U");
}

double CalculaBaseDifal(const QString &forma, double valorMercadoria, double diferencialAliquota,
                        double aliquotaOrigem, double aliquotaInterna, int liberaBase, double baseInformada)
{
    Q_UNUSED(diferencialAliquota);
    if (liberaBase == 1)
        return baseInformada;
    if (FormaBaseUnica(forma))
        return valorMercadoria;
    if (aliquotaInterna <= aliquotaOrigem)
        return 0;  // nothing due: no base to gross up
    return DifalDaEntrada(false, valorMercadoria, aliquotaOrigem, aliquotaInterna, 0, 100, 0).baseDestino;
}

double CalculaValorDifal(const QString &forma, double valorMercadoria, double diferencialAliquota,
                         double aliquotaOrigem, double aliquotaInterna, double base)
{
    if (FormaBaseUnica(forma))
        return std::max(0.0, R2(base * diferencialAliquota / 100));
    // The same second step as the stand-alone double base: the base at the internal rate less the
    // origin's ICMS; a typed base takes the place of the grossed-up one.
    return std::max(0.0, R2(base * aliquotaInterna / 100) - R2(valorMercadoria * aliquotaOrigem / 100));
}

void CalculaBaseValorDifal(const QString &forma, double &valor, double &base, double valorMercadoria,
                           double diferencialAliquota, double aliquotaOrigem, double aliquotaInterna, int liberaBase,
                           double baseInformada)
{
    valor = 0;
    base = 0;
    base = CalculaBaseDifal(forma, valorMercadoria, diferencialAliquota, aliquotaOrigem, aliquotaInterna, liberaBase,
                            baseInformada);
    valor = CalculaValorDifal(forma, valorMercadoria, diferencialAliquota, aliquotaOrigem, aliquotaInterna, base);
}

bool MarcaCreditoDiferencial(bool empresaMarcaAutomatico, double diferencialAliquota)
{
    return empresaMarcaAutomatico && diferencialAliquota > 0;
}

bool CfopComAbaDifal(const QString &cfop)
{
    return !cfop.isEmpty() && (cfop.at(0) == QLatin1Char('2') || cfop.at(0) == QLatin1Char('3'));
}

void CalculaDifalPartilha(DifalPartilha &d)
{
    d.avisoAliquotaDestino = false;
    if (d.percentualPartilha == 0)
        d.percentualPartilha = 100;
    if (d.percentualPobreza <= 0)
        d.percentualPobreza = 0;
    if (d.aliquotaDestino > 0 && d.aliquotaInterestadual > 0 && d.percentualPartilha > 0) {
        if (d.valorMercadoria <= 0)
            return;  // the results keep their values
        const nota_avulsa::TDifal r =
            DifalDaEntrada(FormaBaseUnica(d.forma), d.baseCalculoIcms, d.aliquotaInterestadual, d.aliquotaDestino,
                           d.reducaoDestino, d.percentualPartilha, d.percentualPobreza);
        d.baseDestino = r.baseDestino;
        d.valorIcmsDestino = r.valorDestino;
        d.valorIcmsInicio = r.valorRemetente;
        d.valorCombatePobreza = r.valorCombatePobreza;
        return;
    }
    d.baseDestino = d.valorIcmsInicio = d.valorIcmsDestino = d.valorCombatePobreza = 0;
    d.avisoAliquotaDestino = d.aliquotaDestino <= 0;
}

void ExcluiIcmsBasePisCofins(ExclusaoIcmsPisCofins &e)
{
    if (!e.fornecedorComLiminar)
        return;
    const FlagsDeducaoPisCofins &f = e.possuiExcecao ? e.situacao : e.empresa;
    const double g = e.mercadoria + e.despesas - e.desconto + e.frete;
    nota_avulsa::TLinha l;
    l.baseCalculoPis = l.baseCalculoCofins = g;
    l.valorIcms = e.valorIcmsDestacado;
    l.valorCombatePobreza = e.valorCombatePobreza;
    l.deduzIcmsPis = f.icmsPis;
    l.deduzIcmsCofins = f.icmsCofins;
    l.deduzFecpPis = f.fecpPis;
    l.deduzFecpCofins = f.fecpCofins;
    nota_avulsa::DeduzIcmsBasesPisCofins(l);
    // A credit base is never negative: an ICMS above the goods leaves nothing to credit.
    e.baseCalculoPis = std::max(0.0, l.baseCalculoPis);
    e.baseCalculoCofins = std::max(0.0, l.baseCalculoCofins);
}

QVector<Currency> GeraParcelasCiap(int numeroParcelas, Currency credito, double valorParcela)
{
    QVector<Currency> parcelas;
    if (numeroParcelas < 1 || credito <= Currency())
        return parcelas;
    // One n-th of the credit in whole cents (LC 87/96 art. 20 §5º I); the cents left over go one
    // each to the first instalments, so that no instalment differs from another by more than a cent.
    auto iguais = [&] {
        const qint64 centavos = credito.cents();
        const qint64 cada = centavos / numeroParcelas, resto = centavos % numeroParcelas;
        for (int i = 0; i < numeroParcelas; ++i)
            parcelas << Currency::fromCents(cada + (i < resto ? 1 : 0));
        return parcelas;
    };
    if (valorParcela == 0)
        return iguais();
    const Currency parcela = Currency::fromCents(Currency::fromDouble(valorParcela).cents());
    // A typed instalment that is the n-th of the credit to the cent (as the transfer proposes it) is
    // that same even split, its cents spread, never all on the last instalment.
    if (const qint64 diferenca = parcela.cents() * numeroParcelas - credito.cents();
        diferenca > -numeroParcelas && diferenca < numeroParcelas)
        return iguais();
    const Currency antesDaUltima = Currency::fromRaw(parcela.raw() * (numeroParcelas - 1));
    if (parcela < Currency() || antesDaUltima > credito)
        return parcelas;
    parcelas.fill(parcela, numeroParcelas);
    parcelas.last() = credito - antesDaUltima;
    return parcelas;
}

void MesParcelaCiap(int anoEntrada, int mesEntrada, int parcela, int &ano, int &mes)
{
    const int meses = anoEntrada * 12 + (mesEntrada - 1) + (parcela - 1);
    ano = meses / 12;
    mes = meses % 12 + 1;
}

double BaseDepreciacaoBem(double valorUnitario, double creditoCiap, double baseAtual, bool valoresMudaram)
{
    if (baseAtual != 0 && !valoresMudaram)
        return baseAtual;
    return valorUnitario - creditoCiap;
}

}  // namespace erp::incoming
